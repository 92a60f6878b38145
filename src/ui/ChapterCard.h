#pragma once
// A chapter card of the main menu showing the chapter's state at a glance: locked (the lock and the
// price, a minimum balance), open with the player's progress through its levels, or cleared. It
// follows the store, so a chapter opened from the buy panel changes its card at once.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::ui {
class Image;
class Slider;
class Text;
}  // namespace hm::ui

namespace hm::game {

class MainMenuQualityController;

class ChapterCard : public engine::Component {
 public:
  // What a card shows.
  enum class State { locked, open, cleared };

  int chapter = 0;                                 // index in the chapter table
  engine::Handle<MainMenuQualityController> menu;  // the chapter prices
  engine::ObjectHandle lockBadge;                  // shown while locked
  engine::Handle<ui::Text> statusText;             // the price, or the levels played
  engine::Handle<ui::Slider> progressBar;          // levels played of the chapter's levels
  engine::Handle<ui::Image> cardImage;             // tinted by the state
  engine::Color lockedColor{0.18f, 0.18f, 0.2f, 0.92f};
  engine::Color openColor{0.42f, 0.13f, 0.1f, 0.92f};
  engine::Color clearedColor{0.16f, 0.34f, 0.18f, 0.92f};

  void start() override;
  void update() override;

  State state() const { return state_; }
  // Levels of the chapter the player has played through, 0 up to the chapter's level count.
  int levelsPlayed() const { return played_; }

 private:
  void refresh();

  State state_ = State::locked;
  int played_ = -1;
  int price_ = -1;
  std::string unlock_key_;  // the store key that opens the chapter
  std::string status_;
};

}  // namespace hm::game
