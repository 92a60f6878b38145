/*
 * Holds the quality levels, the chosen level and the texture limit in one shared state. The
 * setters refuse bad input or adjust the level, so that it is always a valid index into a list
 * that is never empty; reading the level's name relies on this.
 */
#include "platform/app/quality.h"

#include "platform/engine/log.h"

namespace hm::app {
namespace {

// Five levels, so that the menu's high, medium and low choices (4, 2, 0) all exist.
std::vector<std::string> default_names() {
  return {"Very Low", "Low", "Medium", "High", "Very High"};
}
// An index into default_names: 2 is "Medium".
constexpr int kDefaultLevel = 2;

// The initialisers are the start-up settings, and reset uses them again by assigning a fresh
// object.
struct QualityState {
  std::vector<std::string> names = default_names();
  int level = kDefaultLevel;
  int texture_limit = 0;
};

QualityState& state() {
  static QualityState quality;
  return quality;
}

int level_count() {
  return static_cast<int>(state().names.size());
}

}  // namespace

const std::vector<std::string>& Quality::names() {
  return state().names;
}

bool Quality::set_names(std::vector<std::string> names) {
  // With no names the adjustment below would give level -1.
  if (names.empty()) {
    engine::Log::error("Quality: refused an empty list of quality levels");
    return false;
  }
  state().names = std::move(names);
  // Level 4 of five becomes 2 when the new list has three names. A level that still exists keeps
  // its index, though its name may differ.
  if (state().level >= level_count()) state().level = level_count() - 1;
  return true;
}

int Quality::level() {
  return state().level;
}

const std::string& Quality::level_name() {
  // Refers to a string inside the list, so it does not outlive set_names or reset.
  return state().names[static_cast<std::size_t>(state().level)];
}

bool Quality::set_level(const int index) {
  if (index < 0 || index >= level_count()) {
    engine::Log::warning("Quality: no quality level " + std::to_string(index) + " (there are " +
                         std::to_string(level_count()) + ")");
    return false;
  }
  state().level = index;
  return true;
}

int Quality::master_texture_limit() {
  return state().texture_limit;
}

bool Quality::set_master_texture_limit(const int limit) {
  if (limit < 0 || limit > kMaxTextureLimit) {
    engine::Log::warning("Quality: texture limit " + std::to_string(limit) + " is outside 0.." +
                         std::to_string(kMaxTextureLimit));
    return false;
  }
  state().texture_limit = limit;
  return true;
}

void Quality::reset() {
  state() = QualityState{};
}

}  // namespace hm::app
