// Expectations. Each fails with what it found instead:
//   expect pref KEY == VALUE | expect pref KEY absent
//   expect log "TEXT" | expect no-log "TEXT"                an exact line of the log capture
//   expect active SELECTOR true|false
//   expect position SELECTOR X Y Z [within D]              world position, in units (D default 0.01)
//   expect field Type.field [on SELECTOR] == JSON          numbers within 0.0001
//   expect time-scale X | expect scene NAME
//   expect count type TYPE N | expect count tag TAG N      among active objects

#include <cmath>
#include <cstdio>

#include "platform/engine/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/scenario/scenario_context.h"
#include "platform/scenario/scenario_steps.h"

namespace hm::scenario {
namespace {

using engine::GameObject;
using engine::Json;

constexpr double kFieldTolerance = 1e-4;

std::string number_text(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.9g", value);
  return buffer;
}

bool same_json(const Json& found, const Json& expected) {
  if (found.is_number() && expected.is_number()) {
    return std::fabs(found.get<double>() - expected.get<double>()) <= kFieldTolerance;
  }
  if (found.is_array() && expected.is_array()) {
    if (found.size() != expected.size()) return false;
    for (std::size_t i = 0; i < found.size(); ++i) {
      if (!same_json(found[i], expected[i])) return false;
    }
    return true;
  }
  if (found.is_object() && expected.is_object()) {
    if (found.size() != expected.size()) return false;
    for (const auto& [key, value] : expected.items()) {
      if (!found.contains(key) || !same_json(found[key], value)) return false;
    }
    return true;
  }
  return found == expected;
}

StepOutcome expect_pref(const ScenarioStep& step) {
  const auto& w = step.words;
  const prefs::PreferenceStore& store = prefs::PreferenceStore::current();
  if (w.size() == 4 && w[3] == "absent") {
    if (!store.has_key(w[2])) return StepOutcome::pass();
    return StepOutcome::fail("found the key holding " + (store.type_of(w[2]) == prefs::PrefType::int32
                                                             ? std::to_string(store.get_int(w[2]))
                                                             : number_text(store.get_float(w[2]))));
  }
  if (w.size() != 5 || w[3] != "==")
    return StepOutcome::fail("expected: expect pref KEY == VALUE | expect pref KEY absent");
  const auto type = store.type_of(w[2]);
  if (!type) return StepOutcome::fail("found no key '" + w[2] + "'");
  if (*type == prefs::PrefType::int32) {
    const auto wanted = parse_integer(w[4]);
    const std::int32_t found = store.get_int(w[2]);
    if (wanted && *wanted == found) return StepOutcome::pass();
    return StepOutcome::fail("found the int " + std::to_string(found));
  }
  const auto wanted = parse_float(w[4]);
  const float found = store.get_float(w[2]);
  if (wanted && std::fabs(*wanted - found) <= 1e-6f * std::max(1.0f, std::fabs(*wanted)))
    return StepOutcome::pass();
  return StepOutcome::fail("found the float " + number_text(found));
}

StepOutcome expect_log(const ScenarioStep& step, bool wanted) {
  if (step.words.size() != 3)
    return StepOutcome::fail("expected: expect log \"TEXT\" | expect no-log \"TEXT\"");
  const bool found = engine::Log::contains(step.words[2]);
  if (found == wanted) return StepOutcome::pass();
  if (found) return StepOutcome::fail("found the line in the log");
  std::string last = "the log holds " + std::to_string(engine::Log::captured().size()) + " lines";
  if (!engine::Log::captured().empty())
    last += "; the last is \"" + engine::Log::captured().back().text + "\"";
  return StepOutcome::fail("no such line: " + last);
}

StepOutcome expect_active(ScenarioContext& context, const ScenarioStep& step) {
  const auto wanted = step.words.size() == 4 ? parse_bool(step.words[3]) : std::nullopt;
  if (!wanted) return StepOutcome::fail("expected: expect active SELECTOR true|false");
  std::string why;
  const GameObject* object = context.find_object(step.words[2], why);
  if (object == nullptr) return StepOutcome::fail(why);
  if (object->active_in_hierarchy() == *wanted) return StepOutcome::pass();
  return StepOutcome::fail(std::string("found it ") +
                           (object->active_in_hierarchy() ? "active" : "inactive") +
                           (object->active_self() ? "" : " (its own flag is off)"));
}

StepOutcome expect_position(ScenarioContext& context, const ScenarioStep& step) {
  const auto& w = step.words;
  const bool with_tolerance = w.size() == 8 && w[6] == "within";
  if (w.size() != 6 && !with_tolerance)
    return StepOutcome::fail("expected: expect position SELECTOR X Y Z [within D]");
  const auto x = parse_float(w[3]);
  const auto y = parse_float(w[4]);
  const auto z = parse_float(w[5]);
  const auto tolerance = with_tolerance ? parse_float(w[7]) : std::optional<float>(0.01f);
  if (!x || !y || !z || !tolerance) return StepOutcome::fail("the position needs three numbers");
  std::string why;
  const GameObject* object = context.find_object(w[2], why);
  if (object == nullptr) return StepOutcome::fail(why);
  const engine::Vec3 found = object->transform().position();
  if (engine::distance(found, {*x, *y, *z}) <= *tolerance) return StepOutcome::pass();
  return StepOutcome::fail("found it at " + number_text(found.x) + " " + number_text(found.y) + " " +
                           number_text(found.z));
}

StepOutcome expect_field(ScenarioContext& context, const ScenarioStep& step) {
  std::string why;
  const auto member = step.words.size() >= 3 ? context.parse_member(step.words[2], why) : std::nullopt;
  if (!member)
    return StepOutcome::fail(why.empty() ? "expected: expect field Type.field [on SELECTOR] == JSON" : why);
  const MemberTarget target = read_member_target(step, 2);
  if (step.words.size() <= target.next + 1 || step.words[target.next] != "==") {
    return StepOutcome::fail("expected: expect field Type.field [on SELECTOR] == JSON");
  }
  const Json expected = Json::parse(step.rest_from(target.next + 1), nullptr, false);
  if (expected.is_discarded()) return StepOutcome::fail("the expected value is not JSON");
  const engine::FieldInfo* field = member->type->find_field(member->name);
  if (field == nullptr) return StepOutcome::fail(member->type->name + " has no field '" + member->name + "'");
  const engine::Component* component = context.find_component(*member->type, target.selector, why);
  if (component == nullptr) return StepOutcome::fail(why);
  const Json found = field->ops.write(*component);
  if (same_json(found, expected)) return StepOutcome::pass();
  return StepOutcome::fail("found " + found.dump());
}

StepOutcome expect_count(ScenarioContext& context, const ScenarioStep& step) {
  const auto& w = step.words;
  const auto wanted = w.size() == 5 ? parse_integer(w[4]) : std::nullopt;
  if (!wanted || (w[2] != "type" && w[2] != "tag"))
    return StepOutcome::fail("expected: expect count type|tag NAME N");
  std::int64_t found = 0;
  if (w[2] == "tag") {
    found = static_cast<std::int64_t>(context.world().count_with_tag(w[3]));
  } else {
    const engine::TypeInfo* type = engine::Registry::instance().find(w[3]);
    if (type == nullptr) return StepOutcome::fail("'" + w[3] + "' is not a registered type");
    for (const GameObject* object : context.world().all_objects()) {
      if (!object->active_in_hierarchy() || object->is_being_destroyed()) continue;
      for (const auto& component : object->components()) {
        found += component->type_key() == type->key && !component->destroyed_pending() ? 1 : 0;
      }
    }
  }
  if (found == *wanted) return StepOutcome::pass();
  return StepOutcome::fail("found " + std::to_string(found));
}

StepOutcome expect(ScenarioContext& context, const ScenarioStep& step) {
  const auto& w = step.words;
  const std::string what = w.size() >= 2 ? w[1] : std::string();
  if (what == "pref") return expect_pref(step);
  if (what == "log") return expect_log(step, true);
  if (what == "no-log") return expect_log(step, false);
  if (what == "active") return expect_active(context, step);
  if (what == "position") return expect_position(context, step);
  if (what == "field") return expect_field(context, step);
  if (what == "count") return expect_count(context, step);
  if (what == "time-scale" && w.size() == 3) {
    const auto wanted = parse_float(w[2]);
    const float found = context.world().clock().time_scale();
    if (wanted && std::fabs(*wanted - found) <= 1e-7f + 1e-5f * std::fabs(*wanted))
      return StepOutcome::pass();
    return StepOutcome::fail("found " + number_text(found));
  }
  if (what == "scene" && w.size() == 3) {
    const std::string& found = context.world().active_scene_name();
    if (found == w[2]) return StepOutcome::pass();
    return StepOutcome::fail("found '" + found + "'");
  }
  return StepOutcome::fail("unknown expectation; see docs/scenarios.md");
}

}  // namespace

void add_expect_steps(ScenarioSteps& steps) {
  steps.add("expect", expect);
}

}  // namespace hm::scenario
