#pragma once
// The stored preferences the first-person framework reads, with their defaults. The game's key schema
// names these same constants, so each key and default is written once.

#include <string_view>

namespace hm::fps {

struct FpsPrefKeys {
  FpsPrefKeys() = delete;

  // The look sliders' settings; the default is the sliders' middle, where the look is unscaled.
  static constexpr std::string_view CamSensitivityHorizontal = "CamSensitivityHorizontal";
  static constexpr std::string_view CamSensitivityVertical = "CamSensitivityVertical";
  static constexpr float kSensitivityDefault = 2.0f;
  // 1 once the opening cutscene ended; the swipe tutorial runs only before that. Spelt as stored.
  static constexpr std::string_view cutsecne = "cutsecne";
  // 0 story, 1 faction, 2 wave survival.
  static constexpr std::string_view GameType = "Game Type";
  static constexpr int kWaveSurvivalGameType = 2;
};

}  // namespace hm::fps
