#pragma once
// What the UI asks the renderer to draw this frame, in paint order (later commands on top): filled
// rectangles (plain or textured) and text runs, each with a clip rectangle. The renderer, or the
// desktop backend through Dear ImGui, draws it over the finished scene.
//
// It lives with the renderer, which draws it, so that the UI module depends on the renderer and never
// the other way round.
//
// Coordinates are draw pixels: origin at the top-left corner of the screen, +X right, +Y down, the
// convention of 2D drawing APIs. (Widget placement and the pointer use screen pixels from the
// bottom-left, +Y up; the UI converts when it fills this list.)

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace hm::ui {

// A rectangle in top-left, +Y down pixels (draw pixels and GUI pixels).
struct GuiRect {
  float x = 0.0f;       // left edge, pixels
  float y = 0.0f;       // top edge, pixels
  float width = 0.0f;   // pixels
  float height = 0.0f;  // pixels

  constexpr bool contains(engine::Vec2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  constexpr bool operator==(const GuiRect&) const = default;
};

// Where a text run sits inside its rectangle.
enum class TextAlignment : std::uint8_t {
  upper_left,
  upper_center,
  upper_right,
  middle_left,
  middle_center,
  middle_right,
  lower_left,
  lower_center,
  lower_right,
};

// A piece of the draw list's text storage (asset paths and text runs).
struct TextSpan {
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
};

enum class UiDrawKind : std::uint8_t {
  rect,  // a filled rectangle: `color` times the texture `asset` (none: plain colour)
  text,  // a text run in the font `asset` (none: the default font)
};

struct UiDrawCommand {
  UiDrawKind kind = UiDrawKind::rect;
  GuiRect rect;                        // where, draw pixels
  GuiRect clip;                        // nothing is drawn outside it, draw pixels
  engine::Color color;                 // multiplies the texture or the glyphs
  TextSpan asset;                      // texture or font path under assets/; empty for the default
  GuiRect uv{0.0f, 0.0f, 1.0f, 1.0f};  // part of the texture shown, fractions, top-left origin
  float radial_fill = 1.0f;            // rect: the share of a clockwise fill from the top still shown, 0..1
  TextSpan text;                       // text: the characters, UTF-8
  float font_size = 14.0f;             // text: pixels
  TextAlignment alignment = TextAlignment::upper_left;  // text: placement inside `rect`
};

class UiDrawList {
 public:
  // Empties the list and keeps its storage, so a steady frame allocates nothing.
  void clear() {
    commands_.clear();
    strings_.clear();
  }

  void add_rect(const GuiRect& rect, const GuiRect& clip, engine::Color color, std::string_view texture = {},
                const GuiRect& uv = {0.0f, 0.0f, 1.0f, 1.0f}, float radial_fill = 1.0f) {
    UiDrawCommand& command = commands_.emplace_back();
    command.kind = UiDrawKind::rect;
    command.rect = rect;
    command.clip = clip;
    command.color = color;
    command.asset = store(texture);
    command.uv = uv;
    command.radial_fill = radial_fill;
  }

  void add_text(const GuiRect& rect, const GuiRect& clip, std::string_view text, std::string_view font,
                float font_size, engine::Color color, TextAlignment alignment) {
    UiDrawCommand& command = commands_.emplace_back();
    command.kind = UiDrawKind::text;
    command.rect = rect;
    command.clip = clip;
    command.color = color;
    command.asset = store(font);
    command.text = store(text);
    command.font_size = font_size;
    command.alignment = alignment;
  }

  const std::vector<UiDrawCommand>& commands() const { return commands_; }
  // The characters of a span of this list (valid until the next clear).
  std::string_view view(const TextSpan& span) const {
    return std::string_view(strings_).substr(span.offset, span.length);
  }

 private:
  TextSpan store(std::string_view text) {
    const TextSpan span{static_cast<std::uint32_t>(strings_.size()), static_cast<std::uint32_t>(text.size())};
    strings_.append(text);
    return span;
  }

  std::vector<UiDrawCommand> commands_;
  std::string strings_;
};

}  // namespace hm::ui
