#pragma once
// The key schema in code: PrefKeys gives a home to the keys that other components spell directly,
// and kPrefKeySchema lists every key that the game's code reads or writes, with its type and default,
// in the order of the game's key table. A key's text is written once, here or in Constants; everything
// else names it through these two classes.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/prefs/pref_type.h"
#include "progress/constants.h"

namespace hm::game {

class PrefKeys {
 public:
  PrefKeys() = delete;

  static constexpr std::string_view rateUs = "rateUs";          // 1 once the store page was opened
  static constexpr std::string_view FirstTime = "FirstTime";    // 1 after the first main-menu start
  static constexpr std::string_view ScreenResX = "ScreenResX";  // native width, pixels
  static constexpr std::string_view ScreenResY = "ScreenResY";  // native height, pixels
  // "Unlockchapter" followed by the chapter index in decimal: 1 when that chapter is open.
  static constexpr std::string_view UnlockchapterPrefix = "Unlockchapter";
  static std::string Unlockchapter(int chapterIndex);  // Unlockchapter(0) == "Unlockchapter0"
  // The weapon numbers of the last three weapons assigned, written in rotation.
  static constexpr std::string_view FirstPriorityWeaponNumber = "FirstPriorityWeaponNumber";
  static constexpr std::string_view SecondPriorityWeaponNumber = "SecondPriorityWeaponNumber";
  static constexpr std::string_view ThirdPriorityWeaponNumber = "ThirdPriorityWeaponNumber";
  static constexpr std::array<std::string_view, 3> PriorityWeaponNumbers = {
      FirstPriorityWeaponNumber, SecondPriorityWeaponNumber, ThirdPriorityWeaponNumber};
  static constexpr std::string_view Selected_Weapon = "Selected_Weapon";    // last weapon assigned
  static constexpr std::string_view pick_weapon = "pick_weapon";            // 1 once a weapon was assigned
  static constexpr std::string_view weapon_button = "weapon_button";        // weapon-change hint state
  static constexpr std::string_view gamescene = "gamescene";                // 1 once the cutscene ended
  static constexpr std::string_view cutsecne = fps::FpsPrefKeys::cutsecne;  // the same, read by the framework
  static constexpr std::string_view GameType = fps::FpsPrefKeys::GameType;  // 0 story, 1 faction, 2 waves
  // Keys that Constants holds, under the names the HUD uses.
  static constexpr std::string_view isFirstTime = Constants::isFirstTime;
  static constexpr std::string_view CamSensitivityHorizontal = Constants::CamSensitivityHorizontal;
  static constexpr std::string_view CamSensitivityVertical = Constants::CamSensitivityVertical;
};

// Where a key's default comes from.
enum class PrefDefaultKind : std::uint8_t {
  fixed,     // the default in the row
  none,      // the schema gives none: a read that names no default returns 0
  measured,  // the reader passes what it measured (the screen size at main-menu start); 0 otherwise
};

struct PrefKeyInfo {
  std::string_view key;  // the key, or for an indexed key its prefix
  prefs::PrefType type = prefs::PrefType::int32;
  std::int32_t int_default = 0;  // int keys
  float float_default = 0.0f;    // float keys
  PrefDefaultKind default_kind = PrefDefaultKind::fixed;
  bool indexed = false;  // the key is the prefix followed by an index in decimal
};

// The key schema, row by row.
inline constexpr std::array<PrefKeyInfo, 31> kPrefKeySchema = {{
    {.key = Constants::CurrentLevel},
    {.key = Constants::LastLevel, .int_default = -1},
    {.key = Constants::MaximumLevelsCompleted},
    {.key = Constants::Coins},
    {.key = Constants::TotalKills},
    {.key = Constants::HeadShotKills},
    {.key = Constants::TotalKillsInStoryMode},
    {.key = Constants::HeadShotKillsInStoryMode},
    {.key = Constants::CurrentXP, .int_default = 1},
    {.key = Constants::CurrentXPLevel, .int_default = 1},
    {.key = Constants::XpLevelMultiplyer, .type = prefs::PrefType::float32, .float_default = 2.0f},
    {.key = Constants::XpLastValue, .int_default = 50},
    {.key = Constants::XpShortTermCurrentValue, .int_default = 50},
    {.key = Constants::XpShortTermMaxValue, .int_default = 100},
    {.key = Constants::CamSensitivityHorizontal,
     .type = prefs::PrefType::float32,
     .float_default = fps::FpsPrefKeys::kSensitivityDefault},
    {.key = Constants::CamSensitivityVertical,
     .type = prefs::PrefType::float32,
     .float_default = fps::FpsPrefKeys::kSensitivityDefault},
    {.key = Constants::isFirstTime, .default_kind = PrefDefaultKind::none},
    {.key = PrefKeys::rateUs},
    {.key = PrefKeys::FirstTime},
    {.key = PrefKeys::ScreenResX, .default_kind = PrefDefaultKind::measured},
    {.key = PrefKeys::ScreenResY, .default_kind = PrefDefaultKind::measured},
    {.key = PrefKeys::UnlockchapterPrefix, .indexed = true},
    {.key = PrefKeys::FirstPriorityWeaponNumber},
    {.key = PrefKeys::SecondPriorityWeaponNumber},
    {.key = PrefKeys::ThirdPriorityWeaponNumber},
    {.key = PrefKeys::Selected_Weapon, .default_kind = PrefDefaultKind::none},
    {.key = PrefKeys::pick_weapon},
    {.key = PrefKeys::weapon_button},
    {.key = PrefKeys::gamescene},
    {.key = PrefKeys::cutsecne},
    {.key = PrefKeys::GameType},
}};

// The schema row of `key` (an indexed key by its prefix), at compile time: a key missing from the schema
// does not compile.
consteval const PrefKeyInfo& pref_key_info(std::string_view key) {
  for (const PrefKeyInfo& info : kPrefKeySchema) {
    if (info.key == key) return info;
  }
  throw "the key is not in kPrefKeySchema";
}

consteval std::int32_t int_default_of(std::string_view key) {
  const PrefKeyInfo& info = pref_key_info(key);
  if (info.type != prefs::PrefType::int32) throw "the key is not an int key";
  return info.int_default;
}

consteval float float_default_of(std::string_view key) {
  const PrefKeyInfo& info = pref_key_info(key);
  if (info.type != prefs::PrefType::float32) throw "the key is not a float key";
  return info.float_default;
}

}  // namespace hm::game
