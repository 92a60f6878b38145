// Steps that play the devices through the run's scripted input source. Each takes effect at the next
// poll, that is in the next frame stepped, as a real device event would:
//   press KEY | press mouse:BUTTON | press pad:BUTTON      (and release ...; "release all")
//   axis AXIS VALUE                                         (a gamepad stick or trigger)
//   pointer X Y | pointer-by DX DY                          (pixels from the bottom-left corner)
//   click X Y                                               (the left button down and up at a point)
//   scroll Y                                                (wheel notches, + away from the player)
//   touch begin|move|end ID X Y

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/scenario/scenario_context.h"
#include "platform/scenario/scenario_steps.h"

namespace hm::scenario {
namespace {

using input::GamepadAxis;
using input::GamepadButton;
using input::MouseButton;

// Names accepted after "mouse:", matched exactly and with case by find_code. The size is written
// out, so a new entry means raising the 5. A size larger than the list would leave pairs with an
// empty name, and a bare "mouse:" would then match one of them.
constexpr std::array<std::pair<std::string_view, MouseButton>, 5> kMouseButtons{{
    {"left", MouseButton::left},
    {"right", MouseButton::right},
    {"middle", MouseButton::middle},
    {"back", MouseButton::back},
    {"forward", MouseButton::forward},
}};

// Names accepted after "pad:". The words "back", "left_stick" and "right_stick" stand for buttons
// here. "back" is also a mouse button, so the prefix in the script decides which table is
// searched.
constexpr std::array<std::pair<std::string_view, GamepadButton>, 15> kPadButtons{{
    {"south", GamepadButton::south},
    {"east", GamepadButton::east},
    {"west", GamepadButton::west},
    {"north", GamepadButton::north},
    {"left_shoulder", GamepadButton::left_shoulder},
    {"right_shoulder", GamepadButton::right_shoulder},
    {"back", GamepadButton::back},
    {"start", GamepadButton::start},
    {"guide", GamepadButton::guide},
    {"left_stick", GamepadButton::left_stick},
    {"right_stick", GamepadButton::right_stick},
    {"dpad_up", GamepadButton::dpad_up},
    {"dpad_down", GamepadButton::dpad_down},
    {"dpad_left", GamepadButton::dpad_left},
    {"dpad_right", GamepadButton::dpad_right},
}};

// Names accepted by the axis step. Its usage message spells out the same six names by hand, so a
// change here needs the same change there.
constexpr std::array<std::pair<std::string_view, GamepadAxis>, 6> kPadAxes{{
    {"left_x", GamepadAxis::left_x},
    {"left_y", GamepadAxis::left_y},
    {"right_x", GamepadAxis::right_x},
    {"right_y", GamepadAxis::right_y},
    {"left_trigger", GamepadAxis::left_trigger},
    {"right_trigger", GamepadAxis::right_trigger},
}};

// Scans the table from the front and returns the code of the first equal name, or nullopt when
// none matches. Code and N are deduced from the table, so one function serves the mouse, pad and
// axis tables.
template <class Code, std::size_t N>
std::optional<Code> find_code(const std::array<std::pair<std::string_view, Code>, N>& table,
                              std::string_view name) {
  for (const auto& [entry_name, code] : table) {
    if (entry_name == name) return code;
  }
  return std::nullopt;
}

// The run's scripted source; null with `why` set when the run reads real devices or has no input.
input::ScriptedInputSource* scripted_source(std::string& why) {
  // Looked up on each call and not kept, so a step works with whichever input system is current
  // when it runs.
  input::InputSystem* system = input::InputSystem::current();
  if (system == nullptr) {
    why = "this run has no input system";
    return nullptr;
  }
  // A pointer cast gives null for a source of another class, where a reference cast would throw.
  // That null becomes the step's failure message.
  auto* source = dynamic_cast<input::ScriptedInputSource*>(&system->source());
  if (source == nullptr) why = "this run reads real devices, not scripted input";
  return source;
}

// A step that plays the run's scripted source; it fails, saying why, when the run has none.
template <class Play>
StepHandler device_step(Play play) {
  // The handler outlives this call, so play is captured by value. The source is fetched when the
  // step runs, not when it is registered, so steps can be added before an input system exists.
  // Both returns must have one type, so play has to return a StepOutcome.
  return [play](ScenarioContext&, const ScenarioStep& step) {
    std::string why;
    input::ScriptedInputSource* source = scripted_source(why);
    if (source == nullptr) return StepOutcome::fail(why);
    return play(*source, step);
  };
}

// Reads two numbers starting at word `first`, which must be the last two words of the step.
// "pointer 10 20" has three words and uses first = 1; "touch begin 7 10 20" has five and uses
// first = 3. Missing or extra words and unreadable numbers all give nullopt, and the caller
// supplies the usage message.
std::optional<engine::Vec2> read_point(const ScenarioStep& step, std::size_t first) {
  if (step.words.size() != first + 2) return std::nullopt;
  const auto x = parse_float(step.words[first]);
  const auto y = parse_float(step.words[first + 1]);
  if (!x || !y) return std::nullopt;
  return engine::Vec2{*x, *y};
}

// Presses (or releases) the key or button a word names; false for an unknown name.
bool press_or_release(input::ScriptedInputSource& source, std::string_view name, bool press) {
  // The prefix chooses the table, and its length is what substr drops: six characters here, so
  // "mouse:left" is looked up as "left". An unknown button after a prefix returns false at once
  // and is not tried as a key.
  if (name.starts_with("mouse:")) {
    const auto button = find_code(kMouseButtons, name.substr(6));
    if (!button) return false;
    press ? source.press(*button) : source.release(*button);
    return true;
  }
  if (name.starts_with("pad:")) {
    const auto button = find_code(kPadButtons, name.substr(4));
    if (!button) return false;
    press ? source.press(*button) : source.release(*button);
    return true;
  }
  // A word without either prefix is taken as a key name, so "back" alone is never looked up as a
  // mouse or pad button.
  const auto key = input::key_from_name(name);
  if (!key) return false;
  press ? source.press(*key) : source.release(*key);
  return true;
}

// Builds the handler for both press and release; the flag is copied into the lambda. The usage
// message starts with words[0], so it names whichever of the two steps the script wrote.
StepHandler button_step(bool press) {
  return device_step([press](input::ScriptedInputSource& source, const ScenarioStep& step) {
    if (step.words.size() != 2)
      return StepOutcome::fail("expected: " + step.words[0] + " KEY | mouse:BUTTON | pad:BUTTON");
    // Only release knows "all". "press all" goes on to the name lookup like any other word.
    if (!press && step.words[1] == "all") {
      source.release_all();
      return StepOutcome::pass();
    }
    if (!press_or_release(source, step.words[1], press)) {
      return StepOutcome::fail("'" + step.words[1] + "' is not a key, mouse:BUTTON or pad:BUTTON");
    }
    return StepOutcome::pass();
  });
}

}  // namespace

void add_input_steps(ScenarioSteps& steps) {
  steps.add("press", button_step(true));
  steps.add("release", button_step(false));

  steps.add("axis", device_step([](input::ScriptedInputSource& source, const ScenarioStep& step) {
              // The word count is tested before each index, so a short step gives nullopt instead
              // of reading past the end. Wrong count, unknown axis and bad number then share the
              // one usage message below.
              const auto axis = step.words.size() == 3 ? find_code(kPadAxes, step.words[1]) : std::nullopt;
              const auto value = step.words.size() == 3 ? parse_float(step.words[2]) : std::nullopt;
              if (!axis || !value)
                return StepOutcome::fail(
                    "expected: axis left_x|left_y|right_x|right_y|left_trigger|right_trigger VALUE");
              // The number is handed over as parsed; this step applies no range of its own.
              source.set_gamepad_axis(*axis, *value);
              return StepOutcome::pass();
            }));

  steps.add("pointer", device_step([](input::ScriptedInputSource& source, const ScenarioStep& step) {
              const auto point = read_point(step, 1);
              if (!point) return StepOutcome::fail("expected: pointer X Y");
              source.move_pointer_to(*point);
              return StepOutcome::pass();
            }));

  steps.add("pointer-by", device_step([](input::ScriptedInputSource& source, const ScenarioStep& step) {
              // read_point only reads two numbers, so it serves for an offset as well as for a
              // position.
              const auto delta = read_point(step, 1);
              if (!delta) return StepOutcome::fail("expected: pointer-by DX DY");
              source.move_pointer_by(*delta);
              return StepOutcome::pass();
            }));

  steps.add("click", device_step([](input::ScriptedInputSource& source, const ScenarioStep& step) {
              const auto point = read_point(step, 1);
              if (!point) return StepOutcome::fail("expected: click X Y");
              // The pointer moves first so that the button goes down at the new point and not at
              // the old one. Press and release follow in the same step, with no frame stepped
              // between them here.
              source.move_pointer_to(*point);
              source.press(MouseButton::left);
              source.release(MouseButton::left);
              return StepOutcome::pass();
            }));

  steps.add("scroll", device_step([](input::ScriptedInputSource& source, const ScenarioStep& step) {
              const auto notches = step.words.size() == 2 ? parse_float(step.words[1]) : std::nullopt;
              if (!notches) return StepOutcome::fail("expected: scroll Y");
              // Only the vertical part comes from the script; the horizontal part stays zero.
              source.scroll({0.0f, *notches});
              return StepOutcome::pass();
            }));

  steps.add("touch", device_step([](input::ScriptedInputSource& source, const ScenarioStep& step) {
              const auto& w = step.words;
              // The id is any whole number parse_integer accepts. It is the script's own label for
              // a finger, and begin, move and end must repeat it to mean the same one.
              const auto id = w.size() == 5 ? parse_integer(w[2]) : std::nullopt;
              const auto point = read_point(step, 3);
              // The order of these tests matters. read_point succeeds only with exactly five
              // words, so w[1] is read only once it is known to exist.
              if (!id || !point || (w[1] != "begin" && w[1] != "move" && w[1] != "end")) {
                return StepOutcome::fail("expected: touch begin|move|end ID X Y");
              }
              // Both optionals hold a value past the check above, so the fallbacks given to
              // value_or are not used.
              const std::int64_t finger = id.value_or(0);
              const engine::Vec2 at = point.value_or(engine::Vec2{});
              // w[1] is one of the three phases by now, so exactly one of these calls runs.
              if (w[1] == "begin") source.touch_begin(finger, at);
              if (w[1] == "move") source.touch_move(finger, at);
              if (w[1] == "end") source.touch_end(finger, at);
              return StepOutcome::pass();
            }));
}

}  // namespace hm::scenario
