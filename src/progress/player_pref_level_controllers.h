#pragma once
// PlayerPrefLevelControllers: typed operations over the progress keys. Static, no state: every
// operation goes straight to the current preference store (hm::prefs::PreferenceStore::current()), and
// each increase reads the stored value, computes, and writes the result back.
//
// Additions saturate at the 32-bit limits (see saturating_int.h). The experience arithmetic is in 32-bit
// floats, to the last bit of the game's own figures.

namespace hm::game {

class PlayerPrefLevelControllers {
 public:
  PlayerPrefLevelControllers() = delete;

  // ---- Level
  static int GetCurrentLevel();  // "CurrentLevel", default 0
  static void SetCurrentLevel(int level);
  static int GetLastLevel();  // "LastLevel", default -1
  static void SetLastLevel(int level);
  static int GetMaximumLevelCompleted();  // "MaximumLevelCompleted", default 0
  static void SetMaximumLevelCompleted(int level);
  // Reads the three level keys, then writes each plus 1: they move in step.
  static void IncreaseLevel();

  // ---- Coins
  static int GetCoinsCount();  // "Coins", default 0
  static void SetCoinsCount(int coins);
  static void IncreaseCoinsCount(int coins);
  // Pays `coins`: false, and nothing written, when the balance would go below 0. Paying the whole
  // balance succeeds and leaves 0.
  static bool DecreaseCoinsCount(int coins);

  // ---- Experience
  static int GetCurrentXp();  // "XP", default 1
  static void SetCurrentXp(int xp);
  static void IncreaseCurrentXp(int xp);  // adds, then runs CheckAndIncreaseXPCurrentLevel
  // The level-up test: when multiplier x last value <= XP, one level up (never more per call).
  static bool CheckAndIncreaseXPCurrentLevel();
  static int GetCurrentXpLevel();  // "XPLevel", default 1
  // Writes "XPLevel", then the current XP into "XpLastValue".
  static void SetCurrentXpLevel(int xpLevel);
  // Multiplier + 0.1 first, then SetCurrentXpLevel(level + 1).
  static void IncreaseCurrentXpLevel();
  static float GetXpMultiplyer();  // "XpLevelMultiplyer", default 2.0
  static void SetXpMultiplyer(float xpMultiplyer);
  static void IncreaseXpMultiplyer();  // multiplier + 0.1, in single precision
  static int GetXpValueLastTime();     // "XpLastValue", default 50
  static void SetXpValueLastTime(int xpValueLast);
  // Progress towards the next level: XP / (multiplier x last value), not clamped.
  static float GetXpValueToAssign();
  static int GetXpShortTermCurrentValue();  // "XpS_T_C_Value", default 50
  static void SetXpShortTermCurrentValue(int xpShortTermCurrent);
  static int GetXpShortTermMaxValue();  // "XpS_T_M_Value", default 100
  static void SetXpShortTermMaxValue(int xpShortTermMax);

  // ---- Kills and head shots
  static int GetTotalKills();  // "TotalKills", default 0
  static void SetTotalKills(int totalKills);
  static void IncreaseTotalKills();
  static int GetHeadShots();  // "HeadShots", default 0
  static void SetHeadShots(int headShots);
  static void IncreaseHeadShots();
  static int GetHeadShotsStoryMode();  // "HeadShotsStoryMode", default 0
  static void SetHeadShotsStoryMode(int headShots);
  static int GetTotalKillsStoryMode();  // "TotalKillsStoryMode", default 0
  static void SetTotalKillsStoryMode(int totalKills);
};

}  // namespace hm::game
