// Steps that move time and change scenes: "frames N", "seconds S" (unscaled time), "game-seconds S"
// (game time), "scene NAME" (a scene by name, at once), "load FILE" (a scene file, by a path relative
// to the script), "time-scale X".

#include <cmath>

#include "platform/scenario/scenario_context.h"
#include "platform/scenario/scenario_scene_provider.h"
#include "platform/scenario/scenario_steps.h"

namespace hm::scenario {
namespace {

// A bound on the frames a time step may run, so that a script waiting on time that stands still
// fails instead of running for ever (an hour of frames at 60 per second).
constexpr std::uint64_t kMaxFramesPerStep = 216'000;

}  // namespace

// Registers the verbs that advance the clock or change the scene. `step.words` includes the verb
// itself, so a step with one argument has two words.
void add_time_and_scene_steps(ScenarioSteps& steps) {
  steps.add("frames", [](ScenarioContext& context, const ScenarioStep& step) {
    // A wrong number of words becomes nullopt as well, so one check below covers missing, extra
    // and malformed arguments.
    const auto count = step.words.size() == 2 ? parse_integer(step.words[1]) : std::nullopt;
    // Negative counts must go before the cast to unsigned, which would turn -1 into an enormous
    // count.
    if (!count || *count < 0) return StepOutcome::fail("expected: frames N");
    // The count is known in advance, so an excess is refused before any frame runs: 216000 is
    // accepted, 216001 is not.
    if (static_cast<std::uint64_t>(*count) > kMaxFramesPerStep) {
      return StepOutcome::fail("frames N runs at most " + std::to_string(kMaxFramesPerStep) +
                               " frames in one step");
    }
    context.run_frames(static_cast<std::uint64_t>(*count));
    return StepOutcome::pass();
  });

  steps.add("seconds", [](ScenarioContext& context, const ScenarioStep& step) {
    const auto seconds = step.words.size() == 2 ? parse_float(step.words[1]) : std::nullopt;
    if (!seconds || *seconds < 0.0f) return StepOutcome::fail("expected: seconds S");
    // The target is taken from the clock once and kept in double, so rounding does not build up in
    // a separate count of elapsed time.
    const double target = context.world().clock().unscaled_time_precise() + static_cast<double>(*seconds);
    // Time moves in whole frames, so the step may end a little past the target: 1 s with frames of
    // 0.3 s takes four. The 1e-6 absorbs rounding: a sum of 0.9999999 counts as having reached 1
    // instead of costing another frame. "seconds 0" runs none.
    for (std::uint64_t frame = 0; context.world().clock().unscaled_time_precise() + 1e-6 < target; ++frame) {
      // Tested after the loop condition, so a target reached on exactly the last allowed frame
      // still passes.
      if (frame == kMaxFramesPerStep) {
        return StepOutcome::fail("seconds S runs at most " + std::to_string(kMaxFramesPerStep) +
                                 " frames in one step");
      }
      context.run_frames(1);
    }
    return StepOutcome::pass();
  });

  steps.add("game-seconds", [](ScenarioContext& context, const ScenarioStep& step) {
    const auto seconds = step.words.size() == 2 ? parse_float(step.words[1]) : std::nullopt;
    if (!seconds || *seconds < 0.0f) return StepOutcome::fail("expected: game-seconds S");
    const engine::Clock& clock = context.world().clock();
    // Kept so that the failure message can say how far game time really got.
    const double start = clock.time_precise();
    const double target = start + static_cast<double>(*seconds);
    for (std::uint64_t frame = 0; clock.time_precise() + 1e-6 < target; ++frame) {
      // Game time can crawl or stand still while frames go on, so this bound is what ends the
      // wait; the message adds the time scale as the likely cause.
      if (frame == kMaxFramesPerStep) {
        return StepOutcome::fail("game time advanced only " + std::to_string(clock.time_precise() - start) +
                                 " s in " + std::to_string(kMaxFramesPerStep) + " frames (time scale " +
                                 std::to_string(clock.time_scale()) + ")");
      }
      context.run_frames(1);
    }
    return StepOutcome::pass();
  });

  steps.add("time-scale", [](ScenarioContext& context, const ScenarioStep& step) {
    const auto scale = step.words.size() == 2 ? parse_float(step.words[1]) : std::nullopt;
    // parse_float has already refused infinities and NaN; the sign and size of the scale are left
    // to the clock.
    if (!scale) return StepOutcome::fail("expected: time-scale X");
    context.world().clock().set_time_scale(*scale);
    return StepOutcome::pass();
  });

  steps.add("scene", [](ScenarioContext& context, const ScenarioStep& step) {
    if (step.words.size() != 2) return StepOutcome::fail("expected: scene NAME");
    // The load reports an unknown scene and a refused one with the same false, hence the wording
    // of the message.
    if (!context.world().load_scene_now(step.words[1]))
      return StepOutcome::fail("the scene '" + step.words[1] + "' is unknown or was refused (see the log)");
    return StepOutcome::pass();
  });

  steps.add("load", [](ScenarioContext& context, const ScenarioStep& step) {
    if (step.words.size() != 2) return StepOutcome::fail("expected: load FILE");
    // Joined to the script's folder, so the working directory does not matter for a script with an
    // absolute path. An absolute FILE replaces the folder altogether.
    const std::filesystem::path file = context.script_folder() / step.words[1];
    // The file takes the same route as a named scene; the prefix that file_scene_name adds is what
    // lets the scenario's provider recognise it.
    if (!context.world().load_scene_now(ScenarioSceneProvider::file_scene_name(file))) {
      return StepOutcome::fail("the scene file " + file.string() + " was refused (see the log)");
    }
    return StepOutcome::pass();
  });

  // Loads nothing by itself: the file is used from the next load of SCENE on, so this step has to
  // come before the one that triggers that load.
  steps.add("stand-in", [](ScenarioContext& context, const ScenarioStep& step) {
    if (step.words.size() != 3) return StepOutcome::fail("expected: stand-in SCENE FILE");
    // False means only that the scene name is unknown. A missing or faulty file shows up later,
    // when the scene is loaded.
    if (!context.scenes().stand_in(step.words[1], context.script_folder() / step.words[2])) {
      return StepOutcome::fail("'" + step.words[1] + "' is not a known scene");
    }
    return StepOutcome::pass();
  });
}

}  // namespace hm::scenario
