#pragma once
// The screen the game draws to: its size in pixels, full-screen flag, and the display's own mode.
// Headless runs have a virtual screen (1280 x 720 unless set); in a window the desktop backend
// reports the real sizes and applies the resolution the game asks for.

#include <cstdint>

namespace hm::app {

// A size in pixels and a refresh rate in hertz (0: the display's own).
struct Resolution {
  int width = 0;
  int height = 0;
  int refresh_rate_hz = 0;
  constexpr bool operator==(const Resolution&) const = default;
};

class Screen {
 public:
  // Largest side, in pixels, that a requested resolution may have.
  static constexpr int kMaxSide = 16384;

  // The drawable size in pixels; never below 1 x 1, even for a minimised window.
  static int width();
  static int height();
  static bool fullscreen();

  // The display's current mode (its native size when the game has not changed the mode).
  static Resolution current_resolution();

  // Asks for a screen size in pixels. Sizes outside 1..kMaxSide are refused with an error line and
  // change nothing (returns false). Headless the size takes effect at once; in a window the desktop
  // backend applies it on its next frame and then reports the size it got.
  static bool set_resolution(int width, int height, bool fullscreen, int refresh_rate_hz = 0);

  // Counts accepted set_resolution calls, so the backend sees a new request without a callback.
  static std::uint32_t resolution_request_count();

  // --- For the desktop backend ---
  // The window's drawable size after a resize or a mode change; values below 1 read as 1.
  static void report_size(int width, int height, bool fullscreen);
  // The display's mode, measured at start-up.
  static void report_display(Resolution display);

  // Back to the virtual 1280 x 720 screen and display.
  static void reset();
};

}  // namespace hm::app
