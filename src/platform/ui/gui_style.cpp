/*
 * Builds the standard look of a skin. One helper turns three backgrounds and an alignment into a
 * full style, and the skin's constructor calls it once per kind of control.
 */
#include "platform/ui/gui_style.h"

namespace hm::ui {
namespace {

constexpr engine::Color kText{0.9f, 0.9f, 0.9f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kNone{0.0f, 0.0f, 0.0f, 0.0f};

// Text brightens from 0.9 grey at rest to white on hover and press. The font stays empty and the
// font size 0, so a style made here falls back to the skin's own.
GuiStyle style(engine::Color normal, engine::Color hover, engine::Color active, TextAlignment alignment) {
  GuiStyle made;
  made.normal = {kText, normal};
  made.hover = {kWhite, hover};
  made.active = {kWhite, active};
  made.alignment = alignment;
  return made;
}

}  // namespace

// Labels pass a background of alpha 0, which means none is drawn.
GuiSkin::GuiSkin()
    : box(style({0.1f, 0.1f, 0.1f, 0.8f}, {0.1f, 0.1f, 0.1f, 0.8f}, {0.1f, 0.1f, 0.1f, 0.8f},
                TextAlignment::upper_center)),
      button(style({0.3f, 0.3f, 0.3f, 0.9f}, {0.4f, 0.4f, 0.4f, 0.9f}, {0.2f, 0.2f, 0.2f, 0.9f},
                   TextAlignment::middle_center)),
      label(style(kNone, kNone, kNone, TextAlignment::upper_left)),
      toggle(style({0.3f, 0.3f, 0.3f, 0.9f}, {0.4f, 0.4f, 0.4f, 0.9f}, {0.2f, 0.5f, 0.2f, 0.9f},
                   TextAlignment::middle_left)),
      horizontal_slider(style({0.15f, 0.15f, 0.15f, 0.9f}, {0.15f, 0.15f, 0.15f, 0.9f},
                              {0.15f, 0.15f, 0.15f, 0.9f}, TextAlignment::middle_center)),
      horizontal_slider_thumb(style({0.6f, 0.6f, 0.6f, 1.0f}, {0.75f, 0.75f, 0.75f, 1.0f},
                                    {0.9f, 0.9f, 0.9f, 1.0f}, TextAlignment::middle_center)) {}

}  // namespace hm::ui
