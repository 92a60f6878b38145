#pragma once
// The verbs a scenario may use and the handler of each. The runner's own steps are registered at
// start (the device steps press, release, axis, pointer, click, scroll and touch among them); modules
// add theirs before a run:
//
//   ScenarioSteps::instance().add("press", [](ScenarioContext& context, const ScenarioStep& step) { ... });

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/string_hash.h"
#include "platform/scenario/scenario_script.h"

namespace hm::scenario {

class ScenarioContext;

// What a step did: passed, or failed with what was found instead.
struct StepOutcome {
  bool passed = true;
  std::string message;

  static StepOutcome pass() { return {}; }
  static StepOutcome fail(std::string why) { return {false, std::move(why)}; }
};

using StepHandler = std::function<StepOutcome(ScenarioContext&, const ScenarioStep&)>;

class ScenarioSteps {
 public:
  // The process-wide table, with the runner's own steps already in it.
  static ScenarioSteps& instance();

  // Adds or replaces the handler of `verb`.
  void add(std::string verb, StepHandler handler);
  const StepHandler* find(std::string_view verb) const;

 private:
  ScenarioSteps();

  std::unordered_map<std::string, StepHandler, engine::StringHash, std::equal_to<>> handlers_;
};

// The runner's own steps, one group per file.
void add_prefs_steps(ScenarioSteps& steps);
void add_time_and_scene_steps(ScenarioSteps& steps);
void add_object_steps(ScenarioSteps& steps);
void add_expect_steps(ScenarioSteps& steps);
void add_print_steps(ScenarioSteps& steps);
void add_input_steps(ScenarioSteps& steps);
void add_ui_steps(ScenarioSteps& steps);

}  // namespace hm::scenario
