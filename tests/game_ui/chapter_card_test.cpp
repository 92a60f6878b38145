// A chapter card shows its chapter's state from the store: the lock and the price, the levels played,
// or cleared; and it follows the store when a chapter opens from the buy panel.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/world.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progress/player_pref_level_controllers.h"
#include "progress/pref_keys.h"
#include "ui/ChapterCard.h"
#include "ui/MainMenuQualityController.h"

namespace hm::game::testing {
namespace {

struct CardCase {
  int chapter;
  bool open;
  int current_level;
  int levels_completed;
  ChapterCard::State state;
  std::string status;
  bool lock_shown;
  float progress;
};

class ChapterCardTest : public ::testing::Test {
 protected:
  void SetUp() override { prefs::PreferenceStore::set_current(&store); }
  void TearDown() override { prefs::PreferenceStore::set_current(nullptr); }

  ChapterCard& make_card(const int chapter) {
    // The menu holds the prices; it stays disabled so its start-up (ads, chapter 0) stays out of this.
    auto& menu = world.create_object("Menu").add_component<MainMenuQualityController>();
    menu.reqired_coins = {0, 500, 1500, 3000};
    menu.set_enabled(false);
    engine::GameObject& object = world.create_object("Card");
    auto& card = object.add_component<ChapterCard>();
    card.chapter = chapter;
    card.menu = engine::Handle<MainMenuQualityController>(&menu);
    card.cardImage = engine::Handle<ui::Image>(&object.add_component<ui::Image>());
    lock = &world.create_object("Lock", &object);
    card.lockBadge = engine::ObjectHandle(lock);
    status = &world.create_object("Status", &object).add_component<ui::Text>();
    card.statusText = engine::Handle<ui::Text>(status);
    bar = &world.create_object("Progress", &object).add_component<ui::Slider>();
    card.progressBar = engine::Handle<ui::Slider>(bar);
    return card;
  }

  prefs::PreferenceStore store;
  engine::World world;
  engine::GameObject* lock = nullptr;
  ui::Text* status = nullptr;
  ui::Slider* bar = nullptr;
};

class ChapterCardShows : public ChapterCardTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(ChapterCardShows, TheStateOfItsChapter) {
  const CardCase c = GetParam();
  if (c.open) store.set_int(PrefKeys::Unlockchapter(c.chapter), 1);
  PlayerPrefLevelControllers::SetCurrentLevel(c.current_level);
  PlayerPrefLevelControllers::SetMaximumLevelCompleted(c.levels_completed);
  const ChapterCard& card = make_card(c.chapter);
  world.step(1.0f / 60.0f);
  EXPECT_EQ(card.state(), c.state);
  EXPECT_EQ(status->text(), c.status);
  EXPECT_EQ(lock->active_self(), c.lock_shown);
  EXPECT_EQ(bar->game_object().active_self(), !c.lock_shown);
  if (!c.lock_shown) {
    EXPECT_FLOAT_EQ(bar->value(), c.progress);
  }
}

using State = ChapterCard::State;
INSTANTIATE_TEST_SUITE_P(
    Cards, ChapterCardShows,
    ::testing::Values(CardCase{1, false, 3, 3, State::locked, "500 coins to open", true, 0.0f},
                      CardCase{0, true, 0, 0, State::open, "0 of 7 levels", false, 0.0f},
                      CardCase{0, true, 3, 3, State::open, "3 of 7 levels", false, 3.0f / 7.0f},
                      // Picking a chapter again stores its first level: the wins keep the progress.
                      CardCase{0, true, 0, 5, State::open, "5 of 7 levels", false, 5.0f / 7.0f},
                      CardCase{0, true, 9, 9, State::cleared, "Cleared", false, 1.0f},
                      // A chapter further on shows none of the levels before it.
                      CardCase{2, true, 8, 8, State::open, "0 of 3 levels", false, 0.0f},
                      CardCase{3, true, 19, 19, State::open, "7 of 8 levels", false, 7.0f / 8.0f}));

TEST_F(ChapterCardTest, OpensWhenTheStoreOpensItsChapter) {
  make_card(2);
  world.step(1.0f / 60.0f);
  EXPECT_EQ(status->text(), "1500 coins to open");
  store.set_int(PrefKeys::Unlockchapter(2), 1);
  world.step(1.0f / 60.0f);
  EXPECT_EQ(status->text(), "0 of 3 levels");
  EXPECT_FALSE(lock->active_self());
}

}  // namespace
}  // namespace hm::game::testing
