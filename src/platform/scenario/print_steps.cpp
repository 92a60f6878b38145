// Steps that print what the scene holds, for whoever writes or debugs a script:
//   print prefs [KEY...]  the named keys of the preference store, or every key it holds
//   print log             every captured log line
//   print objects         the object tree: name, tag, active flag, world position, components
//   clear-log             empties the log capture (so that "expect no-log" looks at what follows)

#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/engine/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/scenario/scenario_context.h"
#include "platform/scenario/scenario_steps.h"

namespace hm::scenario {
namespace {

using engine::GameObject;

// Prints one line for the object and then calls itself for the children one level deeper, so the
// output follows the tree depth first.
void print_object(const GameObject& object, int depth) {
  const engine::Vec3 p = object.transform().position();
  // "%*s" pads an empty string to depth * 2 columns, which makes the indent: two spaces at depth
  // 1, four at depth 2. The active flag is the object's own, so a child can read "active" under an
  // inactive parent.
  std::printf("%*s%s [tag %s, %s] at %g %g %g:", depth * 2, "", object.name().c_str(), object.tag().c_str(),
              object.active_self() ? "active" : "inactive", static_cast<double>(p.x),
              static_cast<double>(p.y), static_cast<double>(p.z));
  for (const auto& component : object.components()) {
    // A component without type information is still listed, as "?".
    const engine::TypeInfo* info = component->type_info();
    std::printf(" %s%s", info != nullptr ? info->name.c_str() : "?",
                component->enabled() ? "" : "(disabled)");
  }
  std::printf("\n");
  for (std::size_t i = 0; i < object.transform().child_count(); ++i) {
    if (const GameObject* child = object.transform().child(i)) print_object(*child, depth + 1);
  }
}

StepOutcome print(ScenarioContext& context, const ScenarioStep& step) {
  const auto& w = step.words;
  // A bare "print" gives an empty word, which matches no branch and ends in the usage message.
  const std::string what = w.size() >= 2 ? w[1] : std::string();
  if (what == "prefs") {
    const prefs::PreferenceStore& store = prefs::PreferenceStore::current();
    // Words from the third on are keys; with none given, the store is asked for all of its own.
    const std::vector<std::string> keys =
        w.size() >= 3 ? std::vector<std::string>(w.begin() + 2, w.end()) : store.keys();
    for (const std::string& key : keys) {
      // The type is asked first because it decides which getter and format apply, and an absent
      // key is reported without failing the step.
      const auto type = store.type_of(key);
      if (!type) {
        std::printf("pref %s: absent\n", key.c_str());
      } else if (*type == prefs::PrefType::int32) {
        std::printf("pref %s: int %d\n", key.c_str(), store.get_int(key));
      } else {
        // Nine significant digits are enough to tell any two floats apart, so the printed value
        // can be copied back into a script unchanged.
        std::printf("pref %s: float %.9g\n", key.c_str(), static_cast<double>(store.get_float(key)));
      }
    }
    return StepOutcome::pass();
  }
  if (what == "log" && w.size() == 2) {
    for (const engine::LogLine& line : engine::Log::captured()) {
      const std::string_view level = engine::Log::level_name(line.level);
      // A string_view need not end in a zero byte, so its length is passed as the precision, which
      // printf requires to be an int.
      std::printf("log [%.*s] %s\n", static_cast<int>(level.size()), level.data(), line.text.c_str());
    }
    return StepOutcome::pass();
  }
  if (what == "objects" && w.size() == 2) {
    std::printf("scene '%s', %zu objects\n", context.world().active_scene_name().c_str(),
                context.world().object_count());
    for (const GameObject* object : context.world().all_objects()) {
      // Only objects without a parent start a tree. print_object reaches the rest through their
      // parents, and starting from each object would print children more than once.
      if (!object->transform().parent()) print_object(*object, 1);
    }
    return StepOutcome::pass();
  }
  return StepOutcome::fail("expected: print prefs KEY... | print log | print objects");
}

}  // namespace

void add_print_steps(ScenarioSteps& steps) {
  steps.add("print", print);
  steps.add("clear-log", [](ScenarioContext&, const ScenarioStep& step) {
    if (step.words.size() != 1) return StepOutcome::fail("expected: clear-log");
    engine::Log::clear_capture();
    // The record of started sounds is emptied along with the log, so later steps see only what
    // starts after this point. A run without an audio system skips this and still passes.
    if (audio::AudioSystem* sounds = audio::AudioSystem::current()) sounds->clear_started_sounds();
    return StepOutcome::pass();
  });
}

}  // namespace hm::scenario
