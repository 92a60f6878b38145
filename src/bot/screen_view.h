#pragma once
// What the bot sees of the retained UI this frame, as a player sees the screen: the buttons that a
// tap would reach (their words and where to tap) and every text on show. Built from its own walk of
// the canvases, so reading it changes nothing in the UI.

#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/ui_scene_walk.h"

namespace hm::bot {

struct SeenButton {
  std::string words;       // its own text, the texts drawn on it, and its object's name, lower case
  engine::Vec2 tap_point;  // screen pixels, bottom-left origin
  bool reachable = false;  // interactable, and the topmost thing under the tap point is this button
};

class ScreenView {
 public:
  void refresh();

  const std::vector<SeenButton>& buttons() const { return buttons_; }
  const std::vector<std::string>& texts() const { return texts_; }  // as drawn, in draw order
  // The first reachable button whose words contain `word` (lower case); null for none.
  const SeenButton* find_button(std::string_view word) const;
  // Whether any text on show contains `word`, ignoring case.
  bool shows_text(std::string_view word) const;

 private:
  int topmost_at(engine::Vec2 point) const;  // index of the element that takes a tap there, or -1

  ui::UiSceneWalk walk_;
  std::vector<SeenButton> buttons_;
  std::vector<std::string> texts_;
};

// Lower-case copy of ASCII text.
std::string lower(std::string_view text);

}  // namespace hm::bot
