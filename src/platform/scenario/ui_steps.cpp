#include <string>

#include "platform/scenario/scenario_steps.h"
#include "platform/ui/ui_system.h"

namespace hm::scenario {

void add_ui_steps(ScenarioSteps& steps) {
  // An immediate-mode control is pressed by its label, as a tap on it would; the click lands on the
  // next GUI pass, so the step that follows runs a frame to see its effect.
  steps.add("gui-click", [](ScenarioContext&, const ScenarioStep& step) {
    if (step.words.size() != 2) return StepOutcome::fail("expected: gui-click LABEL");
    ui::UiSystem* system = ui::UiSystem::current();
    if (system == nullptr) return StepOutcome::fail("this run has no UI system");
    if (!system->gui().click(step.words[1])) {
      return StepOutcome::fail("no enabled button or toggle '" + step.words[1] + "' in the last GUI pass");
    }
    return StepOutcome::pass();
  });
}

}  // namespace hm::scenario
