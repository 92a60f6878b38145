// Expectations. Each fails with what it found instead. `==` compares exactly (a float as its 32-bit
// value); `~=` allows a float a millionth of its size (fields: 0.0001).
//   expect pref KEY ==|~= VALUE | expect pref KEY absent
//   expect log "TEXT" | expect no-log "TEXT"                an exact line of the log capture
//   expect log count "TEXT" N | expect log "A" before "B"   how many such lines; their order
//   expect active SELECTOR true|false | expect absent PATH
//   expect position SELECTOR X Y Z [within D]              world position, in units (D default 0.01)
//   expect field Type.field [on SELECTOR] ==|~= JSON
//   expect call Type.Operation [on SELECTOR] [ARGUMENT...] ==|~= VALUE   what the operation returns
//   expect time-scale X | expect scene NAME
//   expect count type TYPE N | expect count tag TAG N      among active objects

#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/animation/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/scenario/operation_call.h"
#include "platform/scenario/scenario_context.h"
#include "platform/scenario/scenario_steps.h"

namespace hm::scenario {
namespace {

using engine::GameObject;
using engine::Json;

// An absolute margin, not scaled by the size of the number: with `~=` a field of 100.00005 matches
// 100, and 0.00005 matches 0.
constexpr double kFieldTolerance = 1e-4;

enum class Comparison { exact, near };

// The empty result also serves as a test for "this word is no operator", which expect_call relies
// on when it scans its words.
std::optional<Comparison> comparison_of(std::string_view word) {
  if (word == "==") return Comparison::exact;
  if (word == "~=") return Comparison::near;
  return std::nullopt;
}

// The margin scales with the wanted value but never drops below a millionth: wanted 1000 allows
// about 0.001, wanted 0.5 still allows 0.000001. The floor keeps a wanted 0 from demanding an
// exact match. A NaN matches nothing under either operator.
bool same_float(float found, float wanted, Comparison how) {
  if (how == Comparison::exact) return found == wanted;
  return std::fabs(wanted - found) <= 1e-6f * std::max(1.0f, std::fabs(wanted));
}

// Nine significant digits tell any two 32-bit floats apart, so a failed exact comparison never
// prints a found value that looks the same as a different wanted one.
std::string number_text(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.9g", value);
  return buffer;
}

// Fields are at most 32-bit: an exact comparison of numbers is one of their 32-bit values.
bool same_json(const Json& found, const Json& expected, Comparison how) {
  if (found.is_number() && expected.is_number()) {
    // This comes before the integer case, so `~=` also lets an integer field match a fraction
    // within the margin.
    if (how == Comparison::near)
      return std::fabs(found.get<double>() - expected.get<double>()) <= kFieldTolerance;
    // Two integers stay integers, because a float cannot hold them all: 16777217 and 16777216
    // would become the same 32-bit value.
    if (found.is_number_integer() && expected.is_number_integer())
      return found.get<std::int64_t>() == expected.get<std::int64_t>();
    // Both sides are narrowed to 32 bits first. The text 0.1 parses to a double that differs from
    // a float field's 0.1 widened to double, yet both narrow to the same float.
    return found.get<float>() == expected.get<float>();
  }
  // Arrays match element by element in order, and the chosen comparison carries down to the
  // numbers nested inside.
  if (found.is_array() && expected.is_array()) {
    if (found.size() != expected.size()) return false;
    for (std::size_t i = 0; i < found.size(); ++i) {
      if (!same_json(found[i], expected[i], how)) return false;
    }
    return true;
  }
  // Equal sizes plus every expected key being present means the key sets are the same, so an extra
  // field on either side fails. The order of keys does not matter.
  if (found.is_object() && expected.is_object()) {
    if (found.size() != expected.size()) return false;
    for (const auto& [key, value] : expected.items()) {
      // The contains check must come first: indexing a const Json object with a key it lacks is
      // undefined.
      if (!found.contains(key) || !same_json(found[key], value, how)) return false;
    }
    return true;
  }
  // Strings, booleans, nulls and pairs of different kinds end here, where `~=` is as strict as
  // `==`.
  return found == expected;
}

// How a value reads in a failure line.
std::string value_text(const engine::Value& value) {
  // The kind is named along with the number, so that a mismatch of kinds shows in the message even
  // when the digits agree.
  if (const int* i = value.get_if<int>()) return "the int " + std::to_string(*i);
  if (const float* f = value.get_if<float>()) return "the float " + number_text(*f);
  if (const bool* b = value.get_if<bool>()) return *b ? "true" : "false";
  if (const std::string* text = value.get_if<std::string>()) return "\"" + *text + "\"";
  if (const engine::EnumValue* e = value.get_if<engine::EnumValue>())
    return "the enumeration value " + std::to_string(e->value);
  if (const engine::Vec3* v = value.get_if<engine::Vec3>())
    return number_text(v->x) + " " + number_text(v->y) + " " + number_text(v->z);
  // A handle whose object no longer resolves reads as "nothing", the same as a value that holds
  // none of these kinds.
  if (const engine::ObjectHandle* h = value.get_if<engine::ObjectHandle>())
    return h->get() != nullptr
               ? "the object '" + engine::FieldCodec<engine::ObjectHandle>::write(*h).get<std::string>() + "'"
               : "nothing";
  if (const auto* h = value.get_if<engine::Handle<engine::Component>>()) {
    const Json reference = engine::write_component_reference(h->id());
    return reference.is_null() ? "nothing" : "the component " + reference.dump();
  }
  return "nothing";
}

// Only floats and vectors use the margin. Each special case needs both sides to hold the same
// kind; a mixed pair falls through to the plain comparison at the end.
bool same_value(const engine::Value& found, const engine::Value& wanted, Comparison how) {
  const float* found_float = found.get_if<float>();
  const float* wanted_float = wanted.get_if<float>();
  if (found_float != nullptr && wanted_float != nullptr) return same_float(*found_float, *wanted_float, how);
  const engine::Vec3* found_vector = found.get_if<engine::Vec3>();
  const engine::Vec3* wanted_vector = wanted.get_if<engine::Vec3>();
  if (found_vector != nullptr && wanted_vector != nullptr) {
    return same_float(found_vector->x, wanted_vector->x, how) &&
           same_float(found_vector->y, wanted_vector->y, how) &&
           same_float(found_vector->z, wanted_vector->z, how);
  }
  // Handles are compared by what they resolve to now, so two handles that both resolve to nothing
  // count as equal, whatever they once pointed at.
  const auto* found_object = found.get_if<engine::ObjectHandle>();
  const auto* wanted_object = wanted.get_if<engine::ObjectHandle>();
  if (found_object != nullptr && wanted_object != nullptr) return found_object->get() == wanted_object->get();
  const auto* found_component = found.get_if<engine::Handle<engine::Component>>();
  const auto* wanted_component = wanted.get_if<engine::Handle<engine::Component>>();
  if (found_component != nullptr && wanted_component != nullptr)
    return found_component->get() == wanted_component->get();
  return found == wanted;
}

// The number of words separates the two forms: four with "absent" last, or five with an operator.
// The stored type of the key, not the look of the expected text, decides whether integers or
// floats are compared.
StepOutcome expect_pref(const ScenarioStep& step) {
  const auto& w = step.words;
  const prefs::PreferenceStore& store = prefs::PreferenceStore::current();
  if (w.size() == 4 && w[3] == "absent") {
    if (!store.has_key(w[2])) return StepOutcome::pass();
    return StepOutcome::fail("found the key holding " + (store.type_of(w[2]) == prefs::PrefType::int32
                                                             ? std::to_string(store.get_int(w[2]))
                                                             : number_text(store.get_float(w[2]))));
  }
  const auto how = w.size() == 5 ? comparison_of(w[3]) : std::nullopt;
  if (!how) return StepOutcome::fail("expected: expect pref KEY ==|~= VALUE | expect pref KEY absent");
  const auto type = store.type_of(w[2]);
  if (!type) return StepOutcome::fail("found no key '" + w[2] + "'");
  // Integer keys compare exactly under both operators. Expected text that does not parse as an
  // integer fails here with the found value, not with a usage message.
  if (*type == prefs::PrefType::int32) {
    const auto wanted = parse_integer(w[4]);
    const std::int32_t found = store.get_int(w[2]);
    if (wanted && *wanted == found) return StepOutcome::pass();
    return StepOutcome::fail("found the int " + std::to_string(found));
  }
  // The expected text is read as a float before comparing, so under `==` both sides have been
  // rounded to the same precision.
  const auto wanted = parse_float(w[4]);
  const float found = store.get_float(w[2]);
  if (wanted && same_float(found, *wanted, *how)) return StepOutcome::pass();
  return StepOutcome::fail("found the float " + number_text(found));
}

// Returns the number of captured lines when nothing matches, so callers compare the result with
// that size. A `from` at or past the end is fine and finds nothing. The whole line must be equal,
// not just a part of it.
std::size_t first_line(std::string_view text, std::size_t from) {
  const auto& lines = engine::Log::captured();
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (lines[i].text == text) return i;
  }
  return lines.size();
}

// Here the text is word 3 and the number word 4, because "count" takes the place where the plain
// form has its text. Repeated lines each add one.
StepOutcome expect_log_count(const ScenarioStep& step) {
  const auto wanted = step.words.size() == 5 ? parse_integer(step.words[4]) : std::nullopt;
  if (!wanted) return StepOutcome::fail("expected: expect log count \"TEXT\" N");
  std::int64_t found = 0;
  for (const engine::LogLine& line : engine::Log::captured()) found += line.text == step.words[3] ? 1 : 0;
  if (found == *wanted) return StepOutcome::pass();
  return StepOutcome::fail("found " + std::to_string(found) + " such lines");
}

// The caller has already checked that there are five words, so words 2 and 4 can be read without a
// test.
StepOutcome expect_log_order(const ScenarioStep& step) {
  const std::size_t end = engine::Log::captured().size();
  const std::size_t first = first_line(step.words[2], 0);
  if (first == end) return StepOutcome::fail("no line \"" + step.words[2] + "\"");
  // Starting after the earliest A is enough: if any B follows any A, it also follows the first
  // one. The log B, A, B passes, while B, A fails with "comes only before it". When both texts are
  // the same, the line must appear twice.
  if (first_line(step.words[4], first + 1) != end) return StepOutcome::pass();
  return StepOutcome::fail(first_line(step.words[4], 0) == end
                               ? "no line \"" + step.words[4] + "\""
                               : "\"" + step.words[4] + "\" comes only before it");
}

// Word 2 being "count" picks the counting form before anything else is looked at, and "before" as
// the fourth of five words picks the order form. Neither exists for no-log, which takes exactly
// three words.
StepOutcome expect_log(const ScenarioStep& step, bool wanted) {
  if (wanted && step.words.size() >= 3 && step.words[2] == "count") return expect_log_count(step);
  if (wanted && step.words.size() == 5 && step.words[3] == "before") return expect_log_order(step);
  if (step.words.size() != 3)
    return StepOutcome::fail("expected: expect log \"TEXT\" | expect no-log \"TEXT\"");
  const bool found = engine::Log::contains(step.words[2]);
  if (found == wanted) return StepOutcome::pass();
  if (found) return StepOutcome::fail("found the line in the log");
  // A missing line is reported with the log's size and last line, which shows how far the program
  // had come when the check ran.
  std::string last = "the log holds " + std::to_string(engine::Log::captured().size()) + " lines";
  if (!engine::Log::captured().empty())
    last += "; the last is \"" + engine::Log::captured().back().text + "\"";
  return StepOutcome::fail("no such line: " + last);
}

// The check uses the state in the hierarchy, so an object under an inactive parent counts as
// inactive. An object that cannot be found fails the step even when `false` is expected.
StepOutcome expect_active(ScenarioContext& context, const ScenarioStep& step) {
  const auto wanted = step.words.size() == 4 ? parse_bool(step.words[3]) : std::nullopt;
  if (!wanted) return StepOutcome::fail("expected: expect active SELECTOR true|false");
  std::string why;
  const GameObject* object = context.find_object(step.words[2], why);
  if (object == nullptr) return StepOutcome::fail(why);
  if (object->active_in_hierarchy() == *wanted) return StepOutcome::pass();
  // "inactive" without the remark about its own flag means that the object itself is on and
  // something above it is off.
  return StepOutcome::fail(std::string("found it ") +
                           (object->active_in_hierarchy() ? "active" : "inactive") +
                           (object->active_self() ? "" : " (its own flag is off)"));
}

// Takes the form `expect animator SELECTOR STATE` and compares the animator's current state name
// exactly. A missing object and a missing Animator give separate failures.
StepOutcome expect_animator(ScenarioContext& context, const ScenarioStep& step) {
  if (step.words.size() != 4) return StepOutcome::fail("expected: expect animator SELECTOR STATE");
  std::string why;
  GameObject* object = context.find_object(step.words[2], why);
  if (object == nullptr) return StepOutcome::fail(why);
  auto* animator = object->get_component<animation::Animator>();
  if (animator == nullptr) return StepOutcome::fail("it has no Animator");
  const std::string_view found = animator->current_state();
  if (found == step.words[3]) return StepOutcome::pass();
  return StepOutcome::fail("found the state '" + std::string(found) + "'");
}

// expect sound CLIP [at SELECTOR | at X Y Z]: a sound of that clip started since the last clear-log,
// played by that object or within 0.01 units of that point.
StepOutcome expect_sound(ScenarioContext& context, const ScenarioStep& step) {
  const auto& w = step.words;
  // The word count tells the two "at" forms apart: five words name an object, seven give a point.
  const bool at_object = w.size() == 5 && w[3] == "at";
  const bool at_point = w.size() == 7 && w[3] == "at";
  if (w.size() != 3 && !at_object && !at_point)
    return StepOutcome::fail("expected: expect sound CLIP [at SELECTOR | at X Y Z]");
  const audio::AudioSystem* sounds = audio::AudioSystem::current();
  if (sounds == nullptr) return StepOutcome::fail("the world has no audio system");
  engine::ObjectHandle wanted_source;
  std::optional<engine::Vec3> wanted_point;
  if (at_object) {
    std::string why;
    const GameObject* object = context.find_object(w[4], why);
    if (object == nullptr) return StepOutcome::fail(why);
    wanted_source = object->handle();
  } else if (at_point) {
    const auto x = parse_float(w[4]), y = parse_float(w[5]), z = parse_float(w[6]);
    if (!x || !y || !z) return StepOutcome::fail("expected: expect sound CLIP at X Y Z");
    wanted_point = engine::Vec3{*x, *y, *z};
  }
  // Counted before the source and position are tested, so the failure separates a clip that never
  // started (0) from one that started elsewhere.
  std::size_t of_clip = 0;
  for (const audio::AudioSystem::StartedSound& sound : sounds->started_sounds()) {
    if (sound.clip != w[2]) continue;
    ++of_clip;
    if (at_object && sound.source != wanted_source) continue;
    // The distance is measured from the position recorded for the started sound, and one sound
    // that passes all the tests is enough.
    if (wanted_point && (sound.position - *wanted_point).length() > 0.01f) continue;
    return StepOutcome::pass();
  }
  return StepOutcome::fail("found " + std::to_string(of_clip) + " sounds of that clip, " +
                           std::to_string(sounds->started_sounds().size()) + " in all");
}

// An object already marked for destruction counts as gone, so the step can follow a destroy
// directly. One that is found but merely inactive still fails.
StepOutcome expect_absent(ScenarioContext& context, const ScenarioStep& step) {
  if (step.words.size() != 3) return StepOutcome::fail("expected: expect absent PATH");
  std::string why;
  const GameObject* object = context.find_object(step.words[2], why);
  if (object == nullptr || object->is_being_destroyed()) return StepOutcome::pass();
  return StepOutcome::fail(std::string("found it, ") +
                           (object->active_in_hierarchy() ? "active" : "inactive"));
}

StepOutcome expect_call(ScenarioContext& context, const ScenarioStep& step) {
  const auto& w = step.words;
  std::size_t at = w.size();
  // The last operator wins, so an earlier word that looks like one stays an argument: in `expect
  // call T.Op == == 5` the first `==` is passed to the operation. The scan starts at 3 because
  // word 2 is the operation's name.
  for (std::size_t i = 3; i < w.size(); ++i) {
    if (comparison_of(w[i])) at = i;
  }
  if (at == w.size() || at + 1 >= w.size())
    return StepOutcome::fail("expected: expect call Type.Operation [on SELECTOR] [ARGUMENT...] ==|~= VALUE");
  const Comparison how = *comparison_of(w[at]);
  std::string why;
  // Words from 2 up to the operator describe the call; the operator and what follows it are kept
  // out of the arguments.
  const auto call = prepare_call(context, step, 2, at, why);
  if (!call) return StepOutcome::fail(why);
  if (call->operation->result == engine::ValueKind::none)
    return StepOutcome::fail(call->operation->name + " returns nothing to compare");
  // The operation's result kind decides how the expected words are read. `next` moves past the
  // words used, and any left over make the step fail.
  std::size_t next = at + 1;
  const auto wanted = read_value(context, call->operation->result, w, next, w.size(), why);
  if (!wanted || next != w.size())
    return StepOutcome::fail(why.empty() ? "the expected value does not fit" : why);
  engine::Value found;
  // This really runs the operation, so its effects on the world remain even when the comparison
  // then fails. The checks above come first so that a badly written step fails without calling it.
  if (!call->operation->call(call->self, call->arguments, found))
    return StepOutcome::fail("the arguments do not fit " + call->operation->name);
  if (same_value(found, *wanted, how)) return StepOutcome::pass();
  return StepOutcome::fail("found " + value_text(found));
}

StepOutcome expect_position(ScenarioContext& context, const ScenarioStep& step) {
  const auto& w = step.words;
  const bool with_tolerance = w.size() == 8 && w[6] == "within";
  if (w.size() != 6 && !with_tolerance)
    return StepOutcome::fail("expected: expect position SELECTOR X Y Z [within D]");
  const auto x = parse_float(w[3]);
  const auto y = parse_float(w[4]);
  const auto z = parse_float(w[5]);
  // A `within` value that does not parse leaves this empty and fails below; it does not fall back
  // to 0.01.
  const auto tolerance = with_tolerance ? parse_float(w[7]) : std::optional<float>(0.01f);
  if (!x || !y || !z || !tolerance) return StepOutcome::fail("the position needs three numbers");
  std::string why;
  const GameObject* object = context.find_object(w[2], why);
  if (object == nullptr) return StepOutcome::fail(why);
  const engine::Vec3 found = object->transform().position();
  // The tolerance is a straight-line distance, not a limit per axis: being off by 0.008 on both X
  // and Z is about 0.0113 away and fails the default 0.01.
  if (engine::distance(found, {*x, *y, *z}) <= *tolerance) return StepOutcome::pass();
  return StepOutcome::fail("found it at " + number_text(found.x) + " " + number_text(found.y) + " " +
                           number_text(found.z));
}

StepOutcome expect_field(ScenarioContext& context, const ScenarioStep& step) {
  std::string why;
  const auto member = step.words.size() >= 3 ? context.parse_member(step.words[2], why) : std::nullopt;
  // `why` is still empty when the step is too short to name a member, and then the usage text is
  // shown.
  if (!member)
    return StepOutcome::fail(why.empty() ? "expected: expect field Type.field [on SELECTOR] == JSON" : why);
  // The target gives the optional selector and the index of the word after it, which has to be the
  // operator.
  const MemberTarget target = read_member_target(step, 2);
  // There must be at least one word after the operator, so both it and the start of the JSON can
  // be read.
  const auto how =
      step.words.size() > target.next + 1 ? comparison_of(step.words[target.next]) : std::nullopt;
  if (!how) return StepOutcome::fail("expected: expect field Type.field [on SELECTOR] ==|~= JSON");
  // Takes the rest of the step rather than one word, so the JSON may contain spaces. The last
  // argument makes a parse error return a discarded value instead of throwing.
  const Json expected = Json::parse(step.rest_from(target.next + 1), nullptr, false);
  if (expected.is_discarded()) return StepOutcome::fail("the expected value is not JSON");
  const engine::FieldInfo* field = member->type->find_field(member->name);
  if (field == nullptr) return StepOutcome::fail(member->type->name + " has no field '" + member->name + "'");
  const engine::Component* component = context.find_component(*member->type, target.selector, why);
  if (component == nullptr) return StepOutcome::fail(why);
  // The live field is written out as JSON and compared in that form, so one comparison serves
  // fields of all types.
  const Json found = field->ops.write(*component);
  if (same_json(found, expected, *how)) return StepOutcome::pass();
  return StepOutcome::fail("found " + found.dump());
}

StepOutcome expect_count(ScenarioContext& context, const ScenarioStep& step) {
  const auto& w = step.words;
  const auto wanted = w.size() == 5 ? parse_integer(w[4]) : std::nullopt;
  if (!wanted || (w[2] != "type" && w[2] != "tag"))
    return StepOutcome::fail("expected: expect count type|tag NAME N");
  std::int64_t found = 0;
  // Tags are counted by the world itself; only the type form walks the objects here.
  if (w[2] == "tag") {
    found = static_cast<std::int64_t>(context.world().count_with_tag(w[3]));
  } else {
    const engine::TypeInfo* type = engine::Registry::instance().find(w[3]);
    if (type == nullptr) return StepOutcome::fail("'" + w[3] + "' is not a registered type");
    for (const GameObject* object : context.world().all_objects()) {
      // Objects that are inactive in the hierarchy or on their way out are skipped with all their
      // components.
      if (!object->active_in_hierarchy() || object->is_being_destroyed()) continue;
      for (const auto& component : object->components()) {
        // Counts components, not objects: two of the type on one object add two. The key must be
        // equal to the named type's own, and a component waiting to be destroyed is left out.
        found += component->type_key() == type->key && !component->destroyed_pending() ? 1 : 0;
      }
    }
  }
  if (found == *wanted) return StepOutcome::pass();
  return StepOutcome::fail("found " + std::to_string(found));
}

// Word 1 picks the check, and each helper tests its own word count and returns its own usage text.
// The two short checks written out here have none: with a wrong number of words they drop to the
// "unknown expectation" failure at the end, as does a bare `expect`.
StepOutcome expect(ScenarioContext& context, const ScenarioStep& step) {
  const auto& w = step.words;
  const std::string what = w.size() >= 2 ? w[1] : std::string();
  if (what == "pref") return expect_pref(step);
  if (what == "log") return expect_log(step, true);
  if (what == "no-log") return expect_log(step, false);
  if (what == "active") return expect_active(context, step);
  if (what == "position") return expect_position(context, step);
  if (what == "absent") return expect_absent(context, step);
  if (what == "animator") return expect_animator(context, step);
  if (what == "sound") return expect_sound(context, step);
  if (what == "call") return expect_call(context, step);
  if (what == "field") return expect_field(context, step);
  if (what == "count") return expect_count(context, step);
  if (what == "time-scale" && w.size() == 3) {
    const auto wanted = parse_float(w[2]);
    const float found = context.world().clock().time_scale();
    // The margin has a fixed and a relative part: a wanted 0 accepts only up to 0.0000001, so a
    // paused clock is not confused with a very slow one, while a wanted 1 accepts about 0.00001
    // either way.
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

// The only function here visible outside; all the checks above are reached through this single
// "expect" step.
void add_expect_steps(ScenarioSteps& steps) {
  steps.add("expect", expect);
}

}  // namespace hm::scenario
