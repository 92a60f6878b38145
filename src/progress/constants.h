#pragma once
// Constants: the static table of key strings. Most progress keys come from here; the keys that other
// components spell directly live beside it in PrefKeys (pref_keys.h). No key is spelled anywhere else.
//
// The texts are the game's own, letter for letter, misspellings included ("PlayerCurrentHalth",
// "XpLevelMultiplyer"). Three fields hold a key under another name: MaximumLevelsCompleted holds
// "MaximumLevelCompleted", HeadShotKills "HeadShots", HeadShotKillsInStoryMode "HeadShotsStoryMode".

#include <array>
#include <string_view>

#include "platform/fps/fps_pref_keys.h"

namespace hm::game {

class Constants {
 public:
  Constants() = delete;

  // Reserved: no operation reads or writes these nine.
  static constexpr std::string_view ItemId = "ItemId";
  static constexpr std::string_view ItemAmount = "ItemAmount";
  static constexpr std::string_view PlayerCurrentHealth = "PlayerCurrentHalth";
  static constexpr std::string_view PlayerCurrentStamina = "PlayerCurrentStamina";
  static constexpr std::string_view PlayerCurrentPosition = "PlayerCurrentPosition";
  static constexpr std::string_view PlayerCurrentRotation = "PlayerCurrentRotation";
  static constexpr std::string_view PlayerCurrentThrowObjects = "PlayerCurrentThrowObjects";
  static constexpr std::string_view PlayerHunger = "PlayerHunger";
  static constexpr std::string_view PlayerThirst = "PlayerThirst";
  // Level and coins.
  static constexpr std::string_view CurrentLevel = "CurrentLevel";
  static constexpr std::string_view LastLevel = "LastLevel";
  static constexpr std::string_view MaximumLevelsCompleted = "MaximumLevelCompleted";
  static constexpr std::string_view Coins = "Coins";
  // Kills and head shots.
  static constexpr std::string_view HeadShotKills = "HeadShots";
  static constexpr std::string_view TotalKills = "TotalKills";
  static constexpr std::string_view HeadShotKillsInStoryMode = "HeadShotsStoryMode";
  static constexpr std::string_view TotalKillsInStoryMode = "TotalKillsStoryMode";
  // Settings.
  static constexpr std::string_view isFirstTime = "isFirstTime";
  // The app's store identifier (reserved: no operation reads it). The main menu's store link is
  // "market://details?id=" followed by it.
  static constexpr std::string_view appURL = "com.hollowmarch.zombieshooter";
  static constexpr std::string_view CamMode = "CamMode";  // reserved
  static constexpr std::string_view CamSensitivityHorizontal = fps::FpsPrefKeys::CamSensitivityHorizontal;
  static constexpr std::string_view CamSensitivityVertical = fps::FpsPrefKeys::CamSensitivityVertical;
  // Experience.
  static constexpr std::string_view CurrentXP = "XP";
  static constexpr std::string_view CurrentXPLevel = "XPLevel";
  static constexpr std::string_view XpLevelMultiplyer = "XpLevelMultiplyer";
  static constexpr std::string_view XpLastValue = "XpLastValue";
  static constexpr std::string_view XpShortTermCurrentValue = "XpS_T_C_Value";
  static constexpr std::string_view XpShortTermMaxValue = "XpS_T_M_Value";
  // Not a preference key: the animation trigger that the dialogue window fires.
  static constexpr std::string_view ChatAnimationTrigger = "AnimTrigger";
};

// The 29 fields in their declaration order.
inline constexpr std::array<std::string_view, 29> kConstantsInDeclarationOrder = {
    Constants::ItemId,
    Constants::ItemAmount,
    Constants::PlayerCurrentHealth,
    Constants::PlayerCurrentStamina,
    Constants::PlayerCurrentPosition,
    Constants::PlayerCurrentRotation,
    Constants::PlayerCurrentThrowObjects,
    Constants::PlayerHunger,
    Constants::PlayerThirst,
    Constants::CurrentLevel,
    Constants::LastLevel,
    Constants::MaximumLevelsCompleted,
    Constants::Coins,
    Constants::HeadShotKills,
    Constants::TotalKills,
    Constants::HeadShotKillsInStoryMode,
    Constants::TotalKillsInStoryMode,
    Constants::isFirstTime,
    Constants::appURL,
    Constants::CamMode,
    Constants::CamSensitivityHorizontal,
    Constants::CamSensitivityVertical,
    Constants::CurrentXP,
    Constants::CurrentXPLevel,
    Constants::XpLevelMultiplyer,
    Constants::XpLastValue,
    Constants::XpShortTermCurrentValue,
    Constants::XpShortTermMaxValue,
    Constants::ChatAnimationTrigger,
};

}  // namespace hm::game
