#include "platform/adservices/ad_placeholder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "platform/app/screen.h"
#include "platform/ui/gui.h"

namespace hm::adservices {
namespace {

// The same look at rest, under the pointer and pressed: the placeholder is not a control to the eye.
ui::GuiStyle flat_style(const engine::Color background, const engine::Color text, const int font_size) {
  ui::GuiStyle style;
  style.normal = {text, background};
  style.hover = style.normal;
  style.active = style.normal;
  style.font_size = font_size;
  return style;
}

constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kGrey{0.75f, 0.75f, 0.75f, 1.0f};

}  // namespace

AdPlaceholder::AdPlaceholder()
    : panel_(flat_style({0.05f, 0.06f, 0.09f, 1.0f}, kWhite, 14)),
      title_(flat_style(kClear, kWhite, 36)),
      countdown_(flat_style(kClear, kGrey, 18)),
      banner_(flat_style({0.12f, 0.14f, 0.2f, 1.0f}, kGrey, 16)) {}

void AdPlaceholder::draw_full_screen(const std::string_view title, const float seconds_left) const {
  const auto width = static_cast<float>(app::Screen::width());
  const auto height = static_cast<float>(app::Screen::height());
  // A button with no text takes the pointer, so nothing under the ad is pressed through it.
  ui::Gui::button({0.0f, 0.0f, width, height}, {}, panel_);
  // Placed from the middle of the screen: at a height of 720 the title spans 300 to 350 and the
  // countdown starts at 360.
  ui::Gui::label({0.0f, height * 0.5f - 60.0f, width, 50.0f}, title, title_);

  std::array<char, 32> countdown{};
  // Rounds up, so 2.1 seconds shows 3 and 0 appears only once the time is over; negative times
  // count as 0.
  const int seconds = static_cast<int>(std::ceil(std::max(seconds_left, 0.0f)));
  const int length = std::snprintf(countdown.data(), countdown.size(), "Closes in %d", seconds);
  if (length > 0) {
    // snprintf may report more than it stored, so the view is capped at 31 characters, leaving out
    // the terminator.
    const std::string_view text(countdown.data(),
                                std::min(static_cast<std::size_t>(length), countdown.size() - 1));
    ui::Gui::label({0.0f, height * 0.5f, width, 30.0f}, text, countdown_);
  }
}

float AdPlaceholder::top_banner_height(const int screen_height) {
  // A height of 720 gives about 50 pixels; 400 would give 28 and is raised to 32.
  return std::max(32.0f, static_cast<float>(screen_height) * 0.07f);
}

void AdPlaceholder::draw_top_banner() const {
  const auto width = static_cast<float>(app::Screen::width());
  const float height = top_banner_height(app::Screen::height());
  ui::Gui::button({0.0f, 0.0f, width, height}, "Advertisement", banner_);
}

}  // namespace hm::adservices
