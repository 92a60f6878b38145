#pragma once
// Keyboard keys by their place on a US layout, independent of the device layer. Scene data stores a
// key as its number, so new keys are only ever appended before `count`.

#include <cstdint>
#include <optional>
#include <string_view>

namespace hm::input {

enum class Key : std::uint8_t {
  none,
  a,
  b,
  c,
  d,
  e,
  f,
  g,
  h,
  i,
  j,
  k,
  l,
  m,
  n,
  o,
  p,
  q,
  r,
  s,
  t,
  u,
  v,
  w,
  x,
  y,
  z,
  digit0,
  digit1,
  digit2,
  digit3,
  digit4,
  digit5,
  digit6,
  digit7,
  digit8,
  digit9,
  up,
  down,
  left,
  right,
  space,
  escape,
  enter,
  tab,
  backspace,
  left_shift,
  right_shift,
  left_ctrl,
  right_ctrl,
  left_alt,
  right_alt,
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f11,
  f12,
  insert,
  delete_key,
  home,
  end,
  page_up,
  page_down,
  minus,
  equals,
  left_bracket,
  right_bracket,
  semicolon,
  apostrophe,
  comma,
  period,
  slash,
  backslash,
  backquote,
  count  // number of keys; not a key
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::count);

// The key's lower-case name as scripts write it ("a", "digit1", "space", "left_shift", "f12").
std::string_view key_name(Key key);
// The key of that name (case does not matter); empty for an unknown name.
std::optional<Key> key_from_name(std::string_view name);

}  // namespace hm::input
