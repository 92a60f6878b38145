/*
 * Keeps the drawable size, the full-screen flag and the display's mode as one shared state,
 * written from two sides. The game requests a size, which is stored at once and counted; a desktop
 * backend can notice the new count, apply the request and report the size it really got. Requests
 * out of range are refused, while reports are clamped.
 */
#include "platform/app/screen.h"

#include <algorithm>
#include <string>

#include "platform/engine/log.h"

namespace hm::app {
namespace {

constexpr Resolution kVirtualScreen{1280, 720, 60};

struct ScreenState {
  int width = kVirtualScreen.width;
  int height = kVirtualScreen.height;
  bool fullscreen = false;
  Resolution display = kVirtualScreen;
  std::uint32_t requests = 0;
};

ScreenState state;

bool valid_side(const int pixels) {
  return pixels >= 1 && pixels <= Screen::kMaxSide;
}

}  // namespace

int Screen::width() {
  return state.width;
}

int Screen::height() {
  return state.height;
}

bool Screen::fullscreen() {
  return state.fullscreen;
}

Resolution Screen::current_resolution() {
  return state.display;
}

bool Screen::set_resolution(const int width, const int height, const bool fullscreen,
                            const int refresh_rate_hz) {
  // Both sides are checked before anything is stored, so a refused call leaves no half-changed
  // size and is not counted.
  if (!valid_side(width) || !valid_side(height)) {
    engine::Log::error("Screen: refused resolution " + std::to_string(width) + "x" + std::to_string(height) +
                       " (each side must be 1 to " + std::to_string(kMaxSide) + " pixels)");
    return false;
  }
  state.width = width;
  state.height = height;
  state.fullscreen = fullscreen;
  // A rate of 0 or below keeps the display's present one. The display's width and height are not
  // touched by a request.
  if (refresh_rate_hz > 0) state.display.refresh_rate_hz = refresh_rate_hz;
  // Counted even when the size is the same as before, so repeating a request still shows as a new
  // one.
  ++state.requests;
  return true;
}

std::uint32_t Screen::resolution_request_count() {
  return state.requests;
}

// Leaves the request count alone; otherwise a backend's own report would look like another request
// from the game.
void Screen::report_size(const int width, const int height, const bool fullscreen) {
  state.width = std::clamp(width, 1, kMaxSide);
  state.height = std::clamp(height, 1, kMaxSide);
  state.fullscreen = fullscreen;
}

void Screen::report_display(const Resolution display) {
  state.display.width = std::clamp(display.width, 1, kMaxSide);
  state.display.height = std::clamp(display.height, 1, kMaxSide);
  state.display.refresh_rate_hz = std::max(display.refresh_rate_hz, 0);
}

void Screen::reset() {
  // The request count returns to 0 as well, so counts taken before and after a reset cannot be
  // ordered.
  state = ScreenState{};
}

}  // namespace hm::app
