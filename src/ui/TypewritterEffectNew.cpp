#include "ui/TypewritterEffectNew.h"

#include <cstdint>
#include <string_view>

#include "platform/engine/world.h"
#include "platform/ui/text.h"

namespace hm::game {
namespace {

// One code point of a UTF-8 text: its bytes and its length in UTF-16 units. A malformed byte counts
// as one unit and is shown as U+FFFD, so bad text can never make the reveal read past the end.
struct CodePoint {
  std::string_view bytes;
  std::size_t units = 1;
  bool malformed = false;
};

CodePoint code_point_at(std::string_view text, std::size_t offset) {
  const auto lead = static_cast<std::uint8_t>(text[offset]);
  std::size_t length = 0;
  std::uint32_t minimum = 0;
  if (lead < 0x80) return {text.substr(offset, 1)};
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    minimum = 0x10000;
  } else
    return {text.substr(offset, 1), 1, true};
  if (offset + length > text.size()) return {text.substr(offset, 1), 1, true};
  std::uint32_t value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[offset + i]);
    if ((next & 0xC0) != 0x80) return {text.substr(offset, 1), 1, true};
    value = (value << 6) | (next & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return {text.substr(offset, 1), 1, true};
  }
  return {text.substr(offset, length), value >= 0x10000 ? 2u : 1u};
}

std::size_t utf16_length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t offset = 0; offset < text.size();) {
    const CodePoint cp = code_point_at(text, offset);
    units += cp.units;
    offset += cp.bytes.size();
  }
  return units;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Appends UTF-16 unit `unit` of `text` to `out`: a whole code point, or nothing for the first half of
// a surrogate pair (its second half brings the whole character).
void append_unit(std::string& out, std::string_view text, std::size_t unit) {
  std::size_t units = 0;
  for (std::size_t offset = 0; offset < text.size();) {
    const CodePoint cp = code_point_at(text, offset);
    if (unit < units + cp.units) {
      if (unit + 1 == units + cp.units) out.append(cp.malformed ? kReplacement : cp.bytes);
      return;
    }
    units += cp.units;
    offset += cp.bytes.size();
  }
}

}  // namespace

void TypewritterEffectNew::awake() {
  m_label = game_object().get_component<ui::Text>();
}

void TypewritterEffectNew::on_enable() {
  if (timeScaleFlag) world().clock().set_time_scale(kTypingTimeScale);
}

void TypewritterEffectNew::start() {
  m_cumulativeDeltaTime = 0.0f;
  m_partialText.clear();
  m_partialUnits = 0;
}

void TypewritterEffectNew::update() {
  // The revealed text is a public field: when someone else changed it, count its units again.
  if (m_partialText.size() != m_partialBytes) m_partialUnits = utf16_length(m_partialText);
  const std::size_t total = utf16_length(m_text);
  // Time is collected only while something is left to reveal: time banked while the window waits
  // for its next line would show that line at once.
  if (m_partialUnits < total) m_cumulativeDeltaTime += world().clock().fixed_delta_time();
  while (m_cumulativeDeltaTime >= m_characterInterval && m_partialUnits < total) {
    append_unit(m_partialText, m_text, m_partialUnits);
    ++m_partialUnits;
    flag = false;
    m_cumulativeDeltaTime -= m_characterInterval;
  }
  m_partialBytes = m_partialText.size();
  if (ui::Text* label = m_label.get()) label->set_text(m_partialText);
  if (m_partialUnits == total && !flag) flag = true;
}

void TypewritterEffectNew::on_disable() {
  world().clock().set_time_scale(1.0f);
  m_cumulativeDeltaTime = 0.0f;
  flag = false;
  m_partialText.clear();
  m_partialUnits = 0;
  m_text.clear();
}

void TypewritterEffectNew::ResetTyper() {
  m_cumulativeDeltaTime = 0.0f;
  flag = false;
  m_partialText.clear();
  m_partialUnits = 0;
}

void TypewritterEffectNew::DisablePanel() {
  start_sequence(DisablePanelAfterDelay());
}

engine::Sequence TypewritterEffectNew::DisablePanelAfterDelay() {
  co_await engine::wait_seconds(timeToDeactivate);
  if (engine::GameObject* p = panel.get()) p->set_active(false);
}

}  // namespace hm::game
