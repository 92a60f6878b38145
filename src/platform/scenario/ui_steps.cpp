#include <string>

#include "platform/app/screen.h"
#include "platform/scenario/scenario_context.h"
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

  // The virtual screen of a headless run, so layouts at a phone's or a monitor's size can be checked.
  steps.add("screen", [](ScenarioContext&, const ScenarioStep& step) {
    const auto width = step.words.size() == 3 ? parse_integer(step.words[1]) : std::nullopt;
    const auto height = step.words.size() == 3 ? parse_integer(step.words[2]) : std::nullopt;
    if (!width || !height || *width < 1 || *height < 1 || *width > app::Screen::kMaxSide ||
        *height > app::Screen::kMaxSide) {
      return StepOutcome::fail("expected: screen W H (pixels, 1 to " + std::to_string(app::Screen::kMaxSide) +
                               ")");
    }
    app::Screen::report_size(static_cast<int>(*width), static_cast<int>(*height), false);
    return StepOutcome::pass();
  });
}

}  // namespace hm::scenario
