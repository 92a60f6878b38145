/*
 * Derives a chapter's state, levels played and price from the preference store, the chapter table
 * and the menu's price list, and shows them on the card. Both start and update go through refresh,
 * which compares the new values with those last drawn and touches the widgets only on a
 * difference. The widget handles are optional: each is tested before use.
 */
#include "ui/ChapterCard.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progress/chapter_table.h"
#include "progress/player_pref_level_controllers.h"
#include "progress/pref_keys.h"
#include "ui/MainMenuQualityController.h"

namespace hm::game {

void ChapterCard::start() {
  // Built once, so chapter must be set before start; a later change would move the table row but
  // not the key.
  unlock_key_ = PrefKeys::Unlockchapter(chapter);
  refresh();
}

void ChapterCard::update() {
  refresh();
}

void ChapterCard::refresh() {
  // An index outside the table leaves the card as it was.
  if (chapter < 0 || chapter >= static_cast<int>(kChapters.size())) return;
  const Chapter& row = kChapters[static_cast<std::size_t>(chapter)];
  const prefs::PreferenceStore& store = prefs::PreferenceStore::current();
  const bool open = store.get_int(unlock_key_, 0) == 1;
  // Wins count up from level 0, so the furthest level reached is the larger of the two.
  const int reached = std::max(PlayerPrefLevelControllers::GetCurrentLevel(),
                               PlayerPrefLevelControllers::GetMaximumLevelCompleted());
  const int count = row.lastLevel - row.firstLevel + 1;
  // With levels 5 to 9, reaching level 7 gives 2 played, and level 10 or above gives 5, the full
  // count.
  const int played = std::clamp(reached - row.firstLevel, 0, count);
  int price = -1;
  if (const MainMenuQualityController* table = menu.get();
      table != nullptr && static_cast<std::size_t>(chapter) < table->reqired_coins.size()) {
    price = table->reqired_coins[static_cast<std::size_t>(chapter)];
  }
  // The lock wins: a chapter that is not open shows as locked even if its levels are played.
  const State state = !open ? State::locked : played == count ? State::cleared : State::open;
  // The texts change only with the store, not every frame.
  if (state == state_ && played == played_ && price == price_) return;
  // played_ starts at -1, which the clamp cannot give, so the first refresh gets here and draws.
  state_ = state;
  played_ = played;
  price_ = price;

  if (engine::GameObject* badge = lockBadge.get()) badge->set_active(state == State::locked);
  if (ui::Image* image = cardImage.get()) {
    image->color = state == State::locked ? lockedColor : state == State::cleared ? clearedColor : openColor;
  }
  if (ui::Slider* bar = progressBar.get()) {
    bar->game_object().set_active(state != State::locked);
    bar->set_value(static_cast<float>(played) / static_cast<float>(count));
  }
  if (state == State::locked) {
    status_ = price >= 0 ? std::to_string(price) + " coins to open" : "Locked";
  } else if (state == State::cleared) {
    status_ = "Cleared";
  } else {
    status_ = std::to_string(played) + " of " + std::to_string(count) + " levels";
  }
  if (ui::Text* text = statusText.get()) text->set_text(status_);
}

}  // namespace hm::game
