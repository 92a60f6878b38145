/*
 * Carries out the shop buttons' purchases. Each public buy operation only picks a layout, a kind
 * of goods and a coin display, then hands its text to buy, which checks the digits, charges the
 * stored coins, places food or drink and gives feedback. A successful charge sets paid_, which
 * take_paid_purchase reads and clears, so it must be asked after the operation and before the next
 * one. References are looked up in start, and handles that are empty later are tolerated.
 */
#include "inventory/BuyItemsWeaponsAmo.h"

#include <optional>

#include "inventory/InstantiatingObjects.h"
#include "level/PlayerReferences.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/ui/text.h"
#include "progress/player_pref_level_controllers.h"

namespace hm::game {
namespace {

constexpr std::size_t kFirstFieldWidth = 2;
constexpr std::size_t kPriceWidth = 5;
// The offset depends on the layout: "0300150" has its price at 2 and costs 150, while "030200150"
// has it at 4 and costs the same.
constexpr std::size_t kPriceAfterOneField = 2;   // "IIPPPPP"
constexpr std::size_t kPriceAfterTwoFields = 4;  // "IIAAPPPPP"

// The digits at [at, at + width) as a number; none when the text is too short or holds a non-digit
// there. Five digits always fit a 32-bit integer.
std::optional<int> digits_at(std::string_view text, std::size_t at, std::size_t width) {
  // Only a text that is too short fails here; characters after the last field are never looked at.
  if (text.size() < at + width) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + width; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    // Leading zeros are harmless: "07" goes from 0 to 7, and "00150" ends as 150.
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

void BuyItemsWeaponsAmo::start() {
  // A handle set in the scene wins; the world is searched only for an empty one.
  if (!instantiatingObjects) instantiatingObjects = world().find_first_of_type<InstantiatingObjects>();
  if (!playerReferences) playerReferences = world().find_first_of_type<PlayerReferences>();
  audioSource = game_object().get_component<audio::AudioSource>();
}

// Whatever paused the game while the panel was open, closing it lets the game run again.
void BuyItemsWeaponsAmo::on_disable() {
  world().clock().set_time_scale(1.0f);
}

void BuyItemsWeaponsAmo::BuyWeaponAmoHealth(const std::string& idMoney) {
  buy("BuyWeaponAmoHealth", idMoney, kPriceAfterOneField, Goods::none, CoinDisplay::level);
}

// Differs from the level version in two ways: the price sits after a second field, and the balance
// goes to this component's own coinsText.
void BuyItemsWeaponsAmo::BuyWeaponAmoHealthMainMenu(const std::string& idMoney) {
  buy("BuyWeaponAmoHealthMainMenu", idMoney, kPriceAfterTwoFields, Goods::none, CoinDisplay::menu);
}

void BuyItemsWeaponsAmo::BuyAmo(const std::string& idMoneyAmount) {
  buy("BuyAmo", idMoneyAmount, kPriceAfterTwoFields, Goods::none, CoinDisplay::level);
}

// The first field is a count here: "0300150" charges 150 and drops three random foods.
void BuyItemsWeaponsAmo::BuyFoodItems(const std::string& idMoney) {
  buy("BuyFoodItems", idMoney, kPriceAfterOneField, Goods::food, CoinDisplay::level);
}

// The first field picks the drink instead of a count: "0200150" charges 150 and drops one pickup
// of entry 2.
void BuyItemsWeaponsAmo::BuyThirstItems(const std::string& idMoney) {
  buy("BuyThirstItems", idMoney, kPriceAfterOneField, Goods::drink, CoinDisplay::level);
}

void BuyItemsWeaponsAmo::BuyGernade(const std::string& idMoney) {
  buy("BuyGernade", idMoney, kPriceAfterOneField, Goods::none, CoinDisplay::level);
}

void BuyItemsWeaponsAmo::PlaySound(const audio::ClipAsset& clip) {
  audio::AudioSource* source = audioSource.get();
  if (source == nullptr) return;
  source->clip = clip;
  source->play();
}

// Scheduled by name from buy, so the string there must match this operation's registered name.
void BuyItemsWeaponsAmo::DisableObjectGiven() {
  if (engine::GameObject* notice = doNotEnoughCoins.get()) notice->set_active(false);
}

void BuyItemsWeaponsAmo::buy(const std::string_view operation, const std::string& argument,
                             const std::size_t price_at, const Goods goods, const CoinDisplay display) {
  // Cleared before anything can fail, so a malformed or refused press cannot leave an earlier
  // purchase to be claimed.
  paid_ = false;
  // Every field is checked, including those only read, so a mistyped button is found at its first press.
  const std::optional<int> first = digits_at(argument, 0, kFirstFieldWidth);
  // With the short layout there is no second field, so amount repeats first and the check below
  // holds for both layouts.
  const std::optional<int> amount =
      price_at == kPriceAfterTwoFields ? digits_at(argument, kFirstFieldWidth, kFirstFieldWidth) : first;
  const std::optional<int> price = digits_at(argument, price_at, kPriceWidth);
  if (!first || !amount || !price) {
    engine::Log::error("BuyItemsWeaponsAmo." + std::string(operation) + ": the argument '" + argument +
                       "' does not start with " + std::to_string(price_at + kPriceWidth) +
                       " digits; nothing was charged");
    return;
  }
  // The charge comes after all parsing and before any goods are placed; a false result is treated
  // as too few coins.
  if (!PlayerPrefLevelControllers::DecreaseCoinsCount(*price)) {
    if (engine::GameObject* notice = doNotEnoughCoins.get()) notice->set_active(true);
    invoke("DisableObjectGiven", kNoticeSeconds);
    PlaySound(failureSound);
    return;
  }
  // Only food and drink are placed here. For the other operations the caller learns of the payment
  // through take_paid_purchase.
  if (goods != Goods::none) {
    InstantiatingObjects* spawner = instantiatingObjects.get();
    const PlayerReferences* references = playerReferences.get();
    const engine::GameObject* player = references != nullptr ? references->player.get() : nullptr;
    if (spawner != nullptr && player != nullptr) {
      const engine::Vec3 feet = player->transform().position();
      if (goods == Goods::food) {
        spawner->InstantiateFood(*first, feet, true);
      } else {
        // The arguments swap roles compared with food: the count is fixed at 1 and the parsed
        // field becomes the list index.
        spawner->InstantiateThirstItems(1, feet, true, *first);
      }
    } else {
      engine::Log::warning("BuyItemsWeaponsAmo." + std::string(operation) +
                           ": no pickup spawner or player in the scene; the goods were paid but not placed");
    }
  }
  // Reached once the price has been charged, even when the warning above was logged.
  paid_ = true;
  show_balance(display);
  PlaySound(successSound);
}

bool BuyItemsWeaponsAmo::take_paid_purchase() {
  const bool paid = paid_;
  // Reading resets the flag, so a second call after the same purchase returns false.
  paid_ = false;
  return paid;
}

void BuyItemsWeaponsAmo::show_balance(const CoinDisplay display) const {
  ui::Text* text = nullptr;
  // The menu uses this component's own text, while a level goes through the player references; if
  // either is missing, the display is skipped and the purchase stands.
  if (display == CoinDisplay::menu) {
    text = coinsText.get();
  } else if (const PlayerReferences* references = playerReferences.get()) {
    text = references->coinsText.get();
  }
  if (text != nullptr) text->set_text(std::to_string(PlayerPrefLevelControllers::GetCoinsCount()));
}

}  // namespace hm::game
