/*
 * Takes a snapshot of the UI that the bot can query by word. A refresh walks the canvases once,
 * copies the non-empty texts, then builds one entry per button with its words, its tap point and
 * whether a tap there would reach it. The queries read only that snapshot, so refresh has to run
 * first in each frame.
 */
#include "bot/screen_view.h"

#include <cctype>

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace hm::bot {

std::string lower(const std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

void ScreenView::refresh() {
  walk_.collect();
  const std::vector<ui::UiElement>& elements = walk_.elements();
  buttons_.clear();
  texts_.clear();
  for (const ui::UiElement& element : elements) {
    if (element.text != nullptr && !element.text->text().empty()) texts_.push_back(element.text->text());
  }
  // Here i is also the identity of the button, because other elements name their control by index
  // in this same list.
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const ui::UiElement& element = elements[i];
    if (element.button == nullptr) continue;
    SeenButton seen;
    // The object's name comes first, then each text after a space: "BuyButton" showing "Medkit"
    // becomes "buybutton medkit".
    seen.words = lower(element.rect->game_object().name());
    // Texts drawn on the button take its taps: they are the ones whose control is this button.
    for (std::size_t j = i; j < elements.size(); ++j) {
      const ui::UiElement& part = elements[j];
      if (part.text == nullptr || (j != i && part.control != static_cast<int>(i))) continue;
      seen.words += ' ';
      seen.words += lower(part.text->text());
    }
    seen.tap_point = element.screen.min + element.screen.size * 0.5f;
    const int top = topmost_at(seen.tap_point);
    // A label drawn over the button may be the topmost element, so a hit on a part controlled by
    // this button counts as well.
    seen.reachable = element.button->interactable && top >= 0 &&
                     (top == static_cast<int>(i) ||
                      elements[static_cast<std::size_t>(top)].control == static_cast<int>(i));
    buttons_.push_back(std::move(seen));
  }
}

int ScreenView::topmost_at(const engine::Vec2 point) const {
  const std::vector<ui::UiElement>& elements = walk_.elements();
  // Runs from the last drawn element to the first, so the first hit is the one on top.
  for (std::size_t i = elements.size(); i-- > 0;) {
    if (elements[i].takes_pointer && elements[i].screen.contains(point)) return static_cast<int>(i);
  }
  return -1;
}

// The pointer refers into buttons_ and is invalid after the next refresh.
const SeenButton* ScreenView::find_button(const std::string_view word) const {
  for (const SeenButton& button : buttons_) {
    if (button.reachable && button.words.find(word) != std::string::npos) return &button;
  }
  return nullptr;
}

bool ScreenView::shows_text(const std::string_view word) const {
  const std::string wanted = lower(word);
  for (const std::string& text : texts_) {
    if (lower(text).find(wanted) != std::string::npos) return true;
  }
  return false;
}

}  // namespace hm::bot
