/*
 * Keeps the table from verb to handler, filled with the built-in groups when it is first asked
 * for.
 */
#include "platform/scenario/scenario_steps.h"

namespace hm::scenario {

ScenarioSteps& ScenarioSteps::instance() {
  static ScenarioSteps steps;
  return steps;
}

// Runs while instance() is still initializing its static, so the add functions must use the
// reference they are given and not call instance().
ScenarioSteps::ScenarioSteps() {
  add_prefs_steps(*this);
  add_time_and_scene_steps(*this);
  add_object_steps(*this);
  add_expect_steps(*this);
  add_print_steps(*this);
  add_input_steps(*this);
  add_ui_steps(*this);
}

void ScenarioSteps::add(std::string verb, StepHandler handler) {
  handlers_[std::move(verb)] = std::move(handler);
}

const StepHandler* ScenarioSteps::find(std::string_view verb) const {
  // The returned pointer stays valid when more verbs are added, though adding the same verb
  // replaces the handler it points to.
  auto it = handlers_.find(verb);
  return it == handlers_.end() ? nullptr : &it->second;
}

}  // namespace hm::scenario
