#pragma once
// The coin shop, on a level's shop panel or on the main menu's. Each button is bound to one buy
// operation with a text of fixed-width digit fields: the item, sometimes an amount, and the price.
// A purchase takes the price from the stored coins and then shows the new balance and plays the
// success sound; food and drink are dropped at the player's feet. Coins that do not suffice show the
// notice for a moment and play the failure sound. Closing the panel puts the time scale back to 1.

#include <string>
#include <string_view>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::ui {
class Text;
}

namespace hm::game {

class InstantiatingObjects;
class PlayerReferences;

class BuyItemsWeaponsAmo : public engine::Component {
 public:
  engine::Handle<InstantiatingObjects> instantiatingObjects;  // found on the first frame when empty
  engine::Handle<PlayerReferences> playerReferences;          // found on the first frame when empty
  audio::ClipAsset successSound;
  audio::ClipAsset failureSound;
  engine::ObjectHandle doNotEnoughCoins;           // the notice that the coins do not suffice
  engine::Handle<audio::AudioSource> audioSource;  // the own object's, taken on the first frame
  int amoMultiplyer = 30;                          // configuration only; no purchase applies it
  int gernadeMultiplayer = 1;                      // configuration only; no purchase applies it
  engine::Handle<ui::Text> coinsText;              // the main menu's coin display

  void start() override;
  void on_disable() override;

  // The argument layouts, fields at fixed places: II item, AA amount, NN count, TT drink, P price.
  void BuyWeaponAmoHealth(const std::string& idMoney);          // "IIPPPPP"
  void BuyWeaponAmoHealthMainMenu(const std::string& idMoney);  // "IIAAPPPPP"
  void BuyAmo(const std::string& idMoneyAmount);                // "IIAAPPPPP"
  void BuyFoodItems(const std::string& idMoney);                // "NNPPPPP"
  void BuyThirstItems(const std::string& idMoney);              // "TTPPPPP"
  void BuyGernade(const std::string& idMoney);                  // "IIPPPPP"

  void PlaySound(const audio::ClipAsset& clip);
  void DisableObjectGiven();

  // Whether the last buy operation charged its price; true once per paid purchase, so the goods that
  // the shop's buttons hand over after it (ShopGoods) are handed over once.
  bool take_paid_purchase();

  static constexpr float kNoticeSeconds = 0.02f;  // game time the refusal notice stays

 private:
  enum class Goods { none, food, drink };
  enum class CoinDisplay { level, menu };

  // Parses the price (and the first field, for the goods), charges it and gives the feedback.
  void buy(std::string_view operation, const std::string& argument, std::size_t price_at, Goods goods,
           CoinDisplay display);
  void show_balance(CoinDisplay display) const;

  bool paid_ = false;
};

}  // namespace hm::game
