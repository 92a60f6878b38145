#pragma once
// Runs a scenario script against a World: `hollowmarch --headless --scenario FILE`. Every verb is
// checked before the first step runs; then the steps run in order until one fails. A failure prints
// the script line and what was found instead. See docs/scenarios.md.

#include <filesystem>

#include "platform/engine/scene_provider.h"
#include "platform/engine/world.h"

namespace hm::scenario {

// Process exit codes of a run.
inline constexpr int kScenarioPassed = 0;
inline constexpr int kScenarioFailed = 1;   // a step failed or an expectation did not hold
inline constexpr int kScenarioInvalid = 2;  // the script cannot be read or uses an unknown verb

// `game_scenes` serves "scene NAME" (may be null); `frame_seconds` is the unscaled time of a frame.
// While the run lasts the World's scene provider also serves scene files by path.
int run_scenario(engine::World& world, engine::SceneProvider* game_scenes, const std::filesystem::path& file,
                 float frame_seconds);

}  // namespace hm::scenario
