/*
 * Collects the problems met while loading a file, each prefixed with the place set last, and logs
 * them together. Callers set the place before adding.
 */
#include "platform/engine/load_problems.h"

#include "platform/engine/log.h"

namespace hm::engine {

void LoadProblems::set_place(std::string object, std::string component, std::string field) {
  object_ = std::move(object);
  component_ = std::move(component);
  field_ = std::move(field);
}

void LoadProblems::add(std::string_view message) {
  // Counted even when the line is dropped, so log() can tell how many are missing.
  ++count_;
  if (lines_.size() >= kMaxKeptLines) return;
  lines_.push_back(place() + ": " + std::string(message));
}

std::string LoadProblems::place() const {
  std::string text = file_;
  if (!object_.empty()) text += ": object " + object_;
  if (!component_.empty()) text += ": component " + component_;
  // A field follows its component after a comma, otherwise after a colon.
  if (!field_.empty()) text += (component_.empty() ? ": " : ", ") + ("field '" + field_ + "'");
  return text;
}

void LoadProblems::log() const {
  for (const std::string& line : lines_) Log::error(line);
  if (count_ > lines_.size()) {
    Log::error(file_ + ": " + std::to_string(count_ - lines_.size()) + " more problems not listed");
  }
}

}  // namespace hm::engine
