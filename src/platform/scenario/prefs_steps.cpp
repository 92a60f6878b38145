// Steps on the preference store: "prefs clear", "prefs set-int KEY N", "prefs set-float KEY X",
// "prefs delete KEY".

#include <limits>

#include "platform/prefs/preference_store.h"
#include "platform/scenario/scenario_context.h"
#include "platform/scenario/scenario_steps.h"

namespace hm::scenario {

void add_prefs_steps(ScenarioSteps& steps) {
  // One handler serves all the forms. Each branch tests the word count together with the form's
  // name, so a known form with too few or too many words falls through to the usage message and
  // changes nothing.
  steps.add("prefs", [](ScenarioContext&, const ScenarioStep& step) {
    prefs::PreferenceStore& store = prefs::PreferenceStore::current();
    const auto& w = step.words;
    if (w.size() == 2 && w[1] == "clear") {
      store.delete_all();
      return StepOutcome::pass();
    }
    if (w.size() == 3 && w[1] == "delete") {
      store.delete_key(w[2]);
      return StepOutcome::pass();
    }
    if (w.size() == 4 && w[1] == "set-int") {
      const auto value = parse_integer(w[3]);
      // The range is tested on the parsed value before the cast narrows it. 2147483647 is stored,
      // while 2147483648 fails the step instead of being stored as a different number.
      if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
          *value > std::numeric_limits<std::int32_t>::max()) {
        return StepOutcome::fail("'" + w[3] + "' is not a 32-bit whole number");
      }
      store.set_int(w[2], static_cast<std::int32_t>(*value));
      return StepOutcome::pass();
    }
    if (w.size() == 4 && w[1] == "set-float") {
      const auto value = parse_float(w[3]);
      if (!value) return StepOutcome::fail("'" + w[3] + "' is not a number");
      // Stored under the same key space that "prefs delete" and "print prefs" address by name.
      store.set_float(w[2], *value);
      return StepOutcome::pass();
    }
    return StepOutcome::fail(
        "expected: prefs clear | prefs delete KEY | prefs set-int KEY N | prefs set-float KEY X");
  });
}

}  // namespace hm::scenario
