/*
 * Plays a script in stages: read it, look up its verbs, then call the handlers in order with one
 * shared context. The World is touched only after the first two stages succeed, so an invalid
 * script leaves it as it was. Failures go to stderr and the closing success line to stdout.
 */
#include "platform/scenario/scenario_runner.h"

#include <cstdio>

#include "platform/audio/audio_system.h"
#include "platform/scenario/scenario_context.h"
#include "platform/scenario/scenario_scene_provider.h"
#include "platform/scenario/scenario_steps.h"

namespace hm::scenario {

int run_scenario(engine::World& world, engine::SceneProvider* game_scenes, const std::filesystem::path& file,
                 float frame_seconds) {
  std::string error;
  const auto script = read_script(file, error);
  if (!script) {
    std::fprintf(stderr, "scenario %s\n", error.c_str());
    return kScenarioInvalid;
  }
  const ScenarioSteps& steps = ScenarioSteps::instance();
  for (const ScenarioStep& step : script->steps) {
    // front() needs a word to be there; read_script skips blank lines, so each step has at least
    // its verb.
    if (steps.find(step.words.front()) == nullptr) {
      std::fprintf(stderr, "scenario %s:%d: unknown step '%s'\n  %s\n", file.string().c_str(), step.line,
                   step.words.front().c_str(), step.text.c_str());
      return kScenarioInvalid;
    }
  }

  ScenarioSceneProvider scenes(game_scenes);
  // The World now points at a local object, so the provider must be set back before this function
  // returns.
  world.set_scene_provider(&scenes);
  ScenarioContext context(world, scenes, frame_seconds, file.parent_path());
  if (audio::AudioSystem* sounds = audio::AudioSystem::current()) sounds->set_recording(true);
  int result = kScenarioPassed;
  for (const ScenarioStep& step : script->steps) {
    // The lookup is dereferenced without a null check because the loop above found each verb and
    // the table has no way to remove one.
    const StepOutcome outcome = (*steps.find(step.words.front()))(context, step);
    if (!outcome.passed) {
      std::fprintf(stderr, "scenario %s:%d: FAILED: %s\n  %s\n", file.string().c_str(), step.line,
                   step.text.c_str(), outcome.message.c_str());
      result = kScenarioFailed;
      // Leaves the loop rather than the function, so that the provider is still set back below.
      break;
    }
  }
  world.set_scene_provider(game_scenes);
  if (result == kScenarioPassed) {
    std::printf("scenario %s: %zu steps passed\n", file.string().c_str(), script->steps.size());
  }
  return result;
}

}  // namespace hm::scenario
