/*
 * Keeps the options, the chosen index and the caption in step. set_value() and its silent twin
 * both go through apply(), which checks the index, then stores it and updates the caption before
 * running the bindings, so handlers already read the new value.
 */
#include "platform/ui/dropdown.h"

#include <string>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/text.h"

namespace hm::ui {

void Dropdown::awake() {
  const int scene_value = value_;
  // Starting from 0 lets apply() check the scene's index like any other; one out of range is
  // logged and leaves 0.
  value_ = 0;
  if (!options_.empty() && !apply(scene_value, false)) value_ = 0;
  show_caption();
}

void Dropdown::set_options(std::vector<std::string> options) {
  options_ = std::move(options);
  const int last = static_cast<int>(options_.size()) - 1;
  // Cutting five options to three moves index 4 to 2; an empty list gives last = -1 and index 0.
  if (value_ > last) value_ = last < 0 ? 0 : last;
  if (options_.empty()) expanded_ = false;
  show_caption();
}

void Dropdown::set_value(const int index) {
  apply(index, true);
}

void Dropdown::set_value_without_notify(const int index) {
  apply(index, false);
}

bool Dropdown::apply(const int index, const bool notify) {
  if (index < 0 || static_cast<std::size_t>(index) >= options_.size()) {
    engine::Log::error("Dropdown on \"" + game_object().name() + "\": refused option " +
                       std::to_string(index) + " of " + std::to_string(options_.size()));
    return false;
  }
  if (index == value_) return false;
  value_ = index;
  show_caption();
  if (notify) engine::invoke_all(on_value_changed);
  return true;
}

void Dropdown::show_caption() const {
  Text* caption = caption_text.get();
  if (caption == nullptr) return;
  caption->set_text(options_.empty() ? std::string() : options_[static_cast<std::size_t>(value_)]);
}

}  // namespace hm::ui
