/*
 * Publishes the static progress operations in the reflection registry under text names, so a
 * caller that holds only a name can read or change progress. They all go into one static class
 * entry as plain function pointers, with no instance behind them, because the class deletes its
 * constructor. The operations share state only through the current preference store, so a value
 * set by name is the value that the menus and the game read next. Registration itself reads and
 * writes no progress.
 */
#include "progress/progress_types.h"

#include "progress/player_pref_level_controllers.h"

namespace hm::game {

// Each row pairs a string with a function pointer, and the compiler checks only the pointer: a
// mistyped string still builds, so a rename has to change both halves of the row. By the header's
// rules some operations write more than their name suggests, and a call by name does the same.
// With the defaults (XP 1, multiplier 2.0, last value 50) the threshold is 100, so
// IncreaseCurrentXp(99) also raises the level to 2 and the last value to 100.
void register_progress_types(engine::Registry& registry) {
  // Every progress operation by its own name, so scenarios and tools read and change progress the way
  // the game does (coins, levels, experience, kills).
  registry.static_class<PlayerPrefLevelControllers>("PlayerPrefLevelControllers")
      .operation("GetCurrentLevel", &PlayerPrefLevelControllers::GetCurrentLevel)
      .operation("SetCurrentLevel", &PlayerPrefLevelControllers::SetCurrentLevel)
      .operation("GetLastLevel", &PlayerPrefLevelControllers::GetLastLevel)
      .operation("SetLastLevel", &PlayerPrefLevelControllers::SetLastLevel)
      .operation("GetMaximumLevelCompleted", &PlayerPrefLevelControllers::GetMaximumLevelCompleted)
      .operation("SetMaximumLevelCompleted", &PlayerPrefLevelControllers::SetMaximumLevelCompleted)
      .operation("IncreaseLevel", &PlayerPrefLevelControllers::IncreaseLevel)
      .operation("GetCoinsCount", &PlayerPrefLevelControllers::GetCoinsCount)
      .operation("SetCoinsCount", &PlayerPrefLevelControllers::SetCoinsCount)
      .operation("IncreaseCoinsCount", &PlayerPrefLevelControllers::IncreaseCoinsCount)
      .operation("DecreaseCoinsCount", &PlayerPrefLevelControllers::DecreaseCoinsCount)
      .operation("GetCurrentXp", &PlayerPrefLevelControllers::GetCurrentXp)
      .operation("SetCurrentXp", &PlayerPrefLevelControllers::SetCurrentXp)
      .operation("IncreaseCurrentXp", &PlayerPrefLevelControllers::IncreaseCurrentXp)
      .operation("CheckAndIncreaseXPCurrentLevel", &PlayerPrefLevelControllers::CheckAndIncreaseXPCurrentLevel)
      .operation("GetCurrentXpLevel", &PlayerPrefLevelControllers::GetCurrentXpLevel)
      .operation("SetCurrentXpLevel", &PlayerPrefLevelControllers::SetCurrentXpLevel)
      .operation("IncreaseCurrentXpLevel", &PlayerPrefLevelControllers::IncreaseCurrentXpLevel)
      .operation("GetXpMultiplyer", &PlayerPrefLevelControllers::GetXpMultiplyer)
      .operation("SetXpMultiplyer", &PlayerPrefLevelControllers::SetXpMultiplyer)
      .operation("IncreaseXpMultiplyer", &PlayerPrefLevelControllers::IncreaseXpMultiplyer)
      .operation("GetXpValueLastTime", &PlayerPrefLevelControllers::GetXpValueLastTime)
      .operation("SetXpValueLastTime", &PlayerPrefLevelControllers::SetXpValueLastTime)
      .operation("GetXpValueToAssign", &PlayerPrefLevelControllers::GetXpValueToAssign)
      .operation("GetXpShortTermCurrentValue", &PlayerPrefLevelControllers::GetXpShortTermCurrentValue)
      .operation("SetXpShortTermCurrentValue", &PlayerPrefLevelControllers::SetXpShortTermCurrentValue)
      .operation("GetXpShortTermMaxValue", &PlayerPrefLevelControllers::GetXpShortTermMaxValue)
      .operation("SetXpShortTermMaxValue", &PlayerPrefLevelControllers::SetXpShortTermMaxValue)
      .operation("GetTotalKills", &PlayerPrefLevelControllers::GetTotalKills)
      .operation("SetTotalKills", &PlayerPrefLevelControllers::SetTotalKills)
      .operation("IncreaseTotalKills", &PlayerPrefLevelControllers::IncreaseTotalKills)
      .operation("GetHeadShots", &PlayerPrefLevelControllers::GetHeadShots)
      .operation("SetHeadShots", &PlayerPrefLevelControllers::SetHeadShots)
      .operation("GetHeadShotsStoryMode", &PlayerPrefLevelControllers::GetHeadShotsStoryMode)
      .operation("SetHeadShotsStoryMode", &PlayerPrefLevelControllers::SetHeadShotsStoryMode)
      .operation("GetTotalKillsStoryMode", &PlayerPrefLevelControllers::GetTotalKillsStoryMode)
      .operation("SetTotalKillsStoryMode", &PlayerPrefLevelControllers::SetTotalKillsStoryMode);
}

}  // namespace hm::game
