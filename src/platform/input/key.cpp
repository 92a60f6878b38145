/*
 * Converts keys to names and back through one table indexed by the key's number.
 */
#include "platform/input/key.h"

#include <array>
#include <cctype>

namespace hm::input {
namespace {

// Entries follow the order of the Key enum, so a new key needs its name at the same place: digit0
// is number 27 and its name is entry 27. A forgotten name still compiles and leaves an empty last
// entry.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "none",
    "a",
    "b",
    "c",
    "d",
    "e",
    "f",
    "g",
    "h",
    "i",
    "j",
    "k",
    "l",
    "m",
    "n",
    "o",
    "p",
    "q",
    "r",
    "s",
    "t",
    "u",
    "v",
    "w",
    "x",
    "y",
    "z",
    "digit0",
    "digit1",
    "digit2",
    "digit3",
    "digit4",
    "digit5",
    "digit6",
    "digit7",
    "digit8",
    "digit9",
    "up",
    "down",
    "left",
    "right",
    "space",
    "escape",
    "enter",
    "tab",
    "backspace",
    "left_shift",
    "right_shift",
    "left_ctrl",
    "right_ctrl",
    "left_alt",
    "right_alt",
    "f1",
    "f2",
    "f3",
    "f4",
    "f5",
    "f6",
    "f7",
    "f8",
    "f9",
    "f10",
    "f11",
    "f12",
    "insert",
    "delete",
    "home",
    "end",
    "page_up",
    "page_down",
    "minus",
    "equals",
    "left_bracket",
    "right_bracket",
    "semicolon",
    "apostrophe",
    "comma",
    "period",
    "slash",
    "backslash",
    "backquote",
};

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The cast matters because tolower is undefined for negative char values other than EOF.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

// Numbers past the table, Key::count included, read as "none".
std::string_view key_name(Key key) {
  const auto index = static_cast<std::size_t>(key);
  return index < kNames.size() ? kNames[index] : std::string_view("none");
}

// The search starts at 1, so "none" gives nullopt and not Key::none, although key_name can return
// it.
std::optional<Key> key_from_name(std::string_view name) {
  for (std::size_t i = 1; i < kNames.size(); ++i) {
    if (equal_ignoring_case(kNames[i], name)) return static_cast<Key>(i);
  }
  return std::nullopt;
}

}  // namespace hm::input
