// The coin shop: a purchase charges exactly its price and then shows the balance and plays the
// success sound, food and drink land at the player's feet, short coins show the notice for a moment,
// a bad argument charges nothing, and closing the panel lets time run again.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "inventory/BuyItemsWeaponsAmo.h"
#include "inventory/InstantiatingObjects.h"
#include "inventory/ShopGoods.h"
#include "inventory/ShopPause.h"
#include "inventory/inventory_types.h"
#include "level/PlayerReferences.h"
#include "level/level_types.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_types.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/text.h"
#include "progress/player_pref_level_controllers.h"
#include "progress/pref_keys.h"
#include "support/require.h"

namespace hm::game {
namespace {

using engine::GameObject;
using engine::Vec3;

// Away from the origin, so that an item left at a default position is not mistaken for one
// delivered to the player.
constexpr Vec3 kPlayerAt{4.0f, 0.0f, -2.0f};

// Makes a tenth of a second of silence (800 samples at 8000 Hz). Each call allocates its own clip,
// so tests can tell the success and failure sounds apart by pointer.
audio::ClipAsset silent_clip(const char* name) {
  audio::PcmData pcm;
  pcm.channels = 1;
  pcm.sample_rate = 8000;
  pcm.samples.assign(800, 0);
  return {std::string("sounds/") + name + ".wav", std::make_shared<audio::AudioClip>(name, std::move(pcm))};
}

// Builds a small shop scene: a player, the level's coin display, a spawner, and a panel with its
// own notice and coin display. Members are destroyed in reverse order, so the world goes while the
// preference scope and the store behind it still exist. Keep world declared after them.
class Shop : public ::testing::Test {
 protected:
  Shop() {
    engine::Registry& registry = engine::Registry::instance();
    register_level_types(registry);
    register_inventory_types(registry);
    engine::Log::set_stderr_enabled(false);
    engine::Log::clear_capture();
    world.begin_batch();
    GameObject& player = world.create_object("Player");
    player.transform().set_position(kPlayerAt);
    references = &world.create_object("References").add_component<PlayerReferences>();
    references->player = player.handle();
    level_coins = &world.create_object("Coins").add_component<ui::Text>();
    references->coinsText = level_coins;
    spawner = &world.create_object("Spawner").add_component<InstantiatingObjects>();
    // A single food template makes the random draw certain. The three drinks are told apart by
    // index: 0 Water, 1 Juice, 2 Cola.
    spawner->Food = {template_named("Apple")};
    spawner->thirstItems = {template_named("Water"), template_named("Juice"), template_named("Cola")};
    GameObject& panel = world.create_object("ShopPanel");
    panel.add_component<audio::AudioSource>().play_on_awake = false;
    shop = &panel.add_component<BuyItemsWeaponsAmo>();
    shop->successSound = success;
    shop->failureSound = failure;
    notice = &world.create_object("NotEnoughCoins");
    // Hidden from the start, so an active notice later means that a purchase was refused.
    notice->set_active(false);
    shop->doNotEnoughCoins = notice->handle();
    menu_coins = &world.create_object("MenuCoins").add_component<ui::Text>();
    shop->coinsText = menu_coins;
    world.end_batch();
    frame();
  }

  engine::TemplateRef template_named(const char* name) {
    return engine::TemplateRef(world.create_template(name).handle());
  }
  // Counts objects by name and exact position. A template bears the same name as its clones, but
  // nothing moves it to kPlayerAt, so it is not counted.
  std::size_t placed(std::string_view name) const {
    std::size_t count = 0;
    for (const GameObject* o : world.all_objects()) {
      if (o->name() == name && o->transform().position() == kPlayerAt) ++count;
    }
    return count;
  }
  // Gives the clip last assigned to the panel's audio source; it does not tell whether the clip is
  // still sounding.
  const audio::ClipAsset& playing() const {
    return test::component<audio::AudioSource>(test::require(shop).game_object()).clip;
  }
  void frame() { world.step(1.0f / 60.0f); }

  prefs::PreferenceStore store;
  prefs::CurrentStoreScope store_scope{store};
  engine::World world;
  audio::ClipAsset success = silent_clip("bought");
  audio::ClipAsset failure = silent_clip("refused");
  PlayerReferences* references = nullptr;
  ui::Text* level_coins = nullptr;
  ui::Text* menu_coins = nullptr;
  InstantiatingObjects* spawner = nullptr;
  BuyItemsWeaponsAmo* shop = nullptr;
  GameObject* notice = nullptr;
};

TEST_F(Shop, APurchaseChargesExactlyItsPriceOrIsRefusedWithTheBalanceKept) {
  struct Case {
    int balance;
    const char* operation;
    const char* argument;
    int balance_after;
    bool bought;
  };
  // The price stands at the end of each argument: 0701500 costs 1500 and 040300250 costs 250. A
  // balance equal to the price is enough, one coin less is refused, and a price of 0 succeeds with
  // no coins. In the last row only the first seven characters, 0100099, count, so 99 is charged
  // and 1 coin remains.
  const Case cases[] = {
      {1500, "BuyWeaponAmoHealth", "0701500", 0, true},
      {1499, "BuyWeaponAmoHealth", "0701500", 1499, false},
      {0, "BuyGernade", "0300000", 0, true},
      {900, "BuyAmo", "040300250", 650, true},
      {200, "BuyAmo", "040300250", 200, false},
      {100, "BuyGernade", "01000990", 1, true},  // longer than its layout: the rest is not read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " " + c.argument + " from " + std::to_string(c.balance));
    PlayerPrefLevelControllers::SetCoinsCount(c.balance);
    // The marker text and the emptied clip wipe out what the previous case left, so an old balance
    // or sound cannot pass for this case's result.
    level_coins->set_text("-");
    test::require(shop->audioSource.get()).clip = {};
    // The operation is called by name. The result is true for a refused purchase as well, so
    // success has to be read from the balance, the sound and the notice.
    ASSERT_TRUE(shop->call(c.operation, std::string(c.argument)));
    EXPECT_EQ(PlayerPrefLevelControllers::GetCoinsCount(), c.balance_after);
    // A refusal does not touch the display, which is why the marker is expected to survive.
    EXPECT_EQ(test::require(level_coins).text(), c.bought ? std::to_string(c.balance_after) : "-");
    EXPECT_EQ(playing().get(), (c.bought ? success : failure).get());
    EXPECT_EQ(test::require(notice).active_self(), !c.bought);
    // One frame is about 0.0167 s, short of the 0.02 s delay; two frames make 0.033 s and pass it.
    frame();
    frame();
    EXPECT_FALSE(notice->active_self()) << "the notice goes 0.02 s of game time later";
  }
}

TEST_F(Shop, TheRefusalNoticeStaysWhileTheGameIsPaused) {
  PlayerPrefLevelControllers::SetCoinsCount(10);
  // With a time scale of 0 the frames below add no game time, so the notice's delay cannot run
  // out. Once the scale is back at 1, two frames are enough.
  world.clock().set_time_scale(0.0f);
  shop->BuyGernade("0100050");
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_TRUE(notice->active_self());
  world.clock().set_time_scale(1.0f);
  frame();
  frame();
  EXPECT_FALSE(notice->active_self());
}

TEST_F(Shop, FoodAndDrinkLandAtThePlayersFeetAfterTheyArePaidFor) {
  PlayerPrefLevelControllers::SetCoinsCount(2000);
  // The leading 03 is the number of items and 1500 the price, leaving 500 coins. The next order
  // costs 100 for no items, which leaves the 400 checked below.
  shop->BuyFoodItems("0301500");
  EXPECT_EQ(placed("Apple"), 3u);
  shop->BuyFoodItems("0000100");
  EXPECT_EQ(placed("Apple"), 3u) << "a count of 0 costs its price and drops nothing";
  EXPECT_EQ(PlayerPrefLevelControllers::GetCoinsCount(), 400);
  // For drinks the leading digits are an index into thirstItems, not a count: 02 picks the third
  // entry and places one. The price of 250 leaves 150 coins.
  shop->BuyThirstItems("0200250");
  EXPECT_EQ(placed("Cola"), 1u) << "one drink of the template its field names";
  EXPECT_EQ(placed("Water") + placed("Juice"), 0u);
  shop->BuyThirstItems("0100250");
  EXPECT_EQ(placed("Juice"), 0u) << "150 coins are not enough: nothing is placed";
  EXPECT_EQ(PlayerPrefLevelControllers::GetCoinsCount(), 150);
}

TEST_F(Shop, TheMainMenuVariantShowsTheBalanceOnItsOwnDisplay) {
  PlayerPrefLevelControllers::SetCoinsCount(800);
  level_coins->set_text("-");
  // The last digits, 300, are the price, so 800 becomes 500. The marker on the level's display
  // shows that only the menu's own text is written.
  shop->BuyWeaponAmoHealthMainMenu("120100300");
  EXPECT_EQ(PlayerPrefLevelControllers::GetCoinsCount(), 500);
  EXPECT_EQ(menu_coins->text(), "500");
  EXPECT_EQ(level_coins->text(), "-");
}

TEST_F(Shop, AnArgumentTooShortOrWithANonDigitChargesNothingAndSaysWhichOperation) {
  struct Case {
    const char* operation;
    const char* argument;
  };
  // Covers arguments one or more characters short, an empty one, and non-digits at the start,
  // inside, and in the longer layout. BuyAmo needs nine characters, so seven that would satisfy
  // BuyGernade are too few for it.
  const Case cases[] = {
      {"BuyFoodItems", "030150"},
      {"BuyThirstItems", ""},
      {"BuyAmo", "0401500"},
      {"BuyGernade", "01-0050"},
      {"BuyWeaponAmoHealth", "x100050"},
      {"BuyAmo", "04a300250"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " '" + c.argument + "'");
    PlayerPrefLevelControllers::SetCoinsCount(5000);
    // Cleared for each case, so that the single captured line must come from this call.
    engine::Log::clear_capture();
    ASSERT_TRUE(shop->call(c.operation, std::string(c.argument)));
    EXPECT_EQ(PlayerPrefLevelControllers::GetCoinsCount(), 5000);
    // A malformed argument is not a lack of coins, so the notice stays hidden even though nothing
    // was bought.
    EXPECT_FALSE(notice->active_self());
    ASSERT_EQ(engine::Log::captured().size(), 1u);
    const std::string& line = engine::Log::captured()[0].text;
    EXPECT_NE(line.find(std::string("BuyItemsWeaponsAmo.") + c.operation), std::string::npos) << line;
    EXPECT_NE(line.find(std::string("'") + c.argument + "'"), std::string::npos) << line;
  }
  EXPECT_EQ(placed("Apple"), 0u);
}

// A gun bought in the main menu is remembered first, so the next level starts with it.
TEST_F(Shop, AGunPaidForInTheMenuIsRememberedFirstAndARefusedOneNotAtAll) {
  struct Case {
    const char* what;
    std::array<int, 3> remembered;
    int bought;
    int balance;
    std::array<int, 3> after;
  };
  // Slots run from newest to oldest, and 0 marks an empty one. Buying 15 with {3, 9, 12} pushes 12
  // out and gives {15, 3, 9}. Buying 12 again lifts it from the back to the front, giving {12, 3,
  // 9} without a duplicate.
  const Case cases[] = {
      {"a fresh save", {0, 0, 0}, 6, 400, {6, 0, 0}},
      {"the oldest is forgotten", {3, 9, 12}, 15, 400, {15, 3, 9}},
      {"one remembered already moves to the front", {3, 9, 12}, 12, 400, {12, 3, 9}},
      {"refused: short of coins", {3, 9, 12}, 15, 399, {3, 9, 12}},
  };
  auto& goods = shop->game_object().add_component<ShopGoods>();
  frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Must come before the seeding below. It also removes the pick_weapon flag set by an earlier
    // paid case, which would otherwise make the refused case fail.
    store.delete_all();
    for (std::size_t k = 0; k < 3; ++k) store.set_int(PrefKeys::PriorityWeaponNumbers[k], c.remembered[k]);
    PlayerPrefLevelControllers::SetCoinsCount(c.balance);
    // Payment has to come before the hand-over: RememberWeapon stores a gun only against a
    // purchase that went through. At 399 coins the 400 is refused, and both calls below change
    // nothing.
    shop->BuyWeaponAmoHealthMainMenu("150100400");
    goods.RememberWeapon(c.bought);
    goods.RememberWeapon(c.bought);  // a second hand-over for the one payment hands over nothing
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_EQ(store.get_int(PrefKeys::PriorityWeaponNumbers[k], -1), c.after[k]) << "slot " << k;
    EXPECT_EQ(store.get_int(PrefKeys::pick_weapon, 0), c.balance >= 400 ? 1 : 0);
  }
}

TEST_F(Shop, AShopPanelWithItsPauseStandsTheGameStillWhileItIsOpen) {
  GameObject& panel = shop->game_object();
  // The panel is closed before ShopPause is added, so that the pause is tested through a real
  // opening.
  panel.set_active(false);
  panel.add_component<ShopPause>();
  panel.set_active(true);
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 0.0f);
  panel.set_active(false);
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 1.0f);
}

// No ShopPause is attached here, so the shop panel by itself must set the time scale back to 1
// when it closes.
TEST_F(Shop, ClosingThePanelLetsTimeRunAgain) {
  world.clock().set_time_scale(0.0f);
  shop->game_object().set_active(false);
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 1.0f);
}

}  // namespace
}  // namespace hm::game
