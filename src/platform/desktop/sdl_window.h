#pragma once
// The game's window and its OpenGL 3.3 core context, on SDL2. Shared by everything that draws into
// it, so the context outlives the last GL object (the renderer, Dear ImGui) released into it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app/screen.h"
#include "platform/render/image.h"

namespace hm::desktop {

class SdlWindow {
 public:
  // Opens SDL's video, a resizable window of `width` x `height` pixels and a GL 3.3 core context
  // with vsync, and reports the display and the window to app::Screen. Null with `error` when there
  // is no display or no such context. One window per process.
  static std::shared_ptr<SdlWindow> open(std::string_view title, int width, int height, std::string& error);

  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  ~SdlWindow();

  // The size drawn into, pixels (may differ from the window's size on high-density screens).
  app::Resolution drawable_size() const;
  // The window's size in its own coordinates (those of mouse events).
  app::Resolution window_size() const;
  bool fullscreen() const;
  // Applies a size the game asked for; fullscreen picks the display mode closest to it.
  void apply_resolution(int width, int height, bool fullscreen, int refresh_rate_hz);
  // Once a frame, before it runs: applies a resolution the game asked for through app::Screen since
  // the last call, then reports the size drawn into back to app::Screen.
  void sync_screen();

  void swap() const;
  // Whether the player asked to close the window (the close button, or the system's quit), for loops
  // that do not read the devices themselves.
  static bool close_requested();
  // The back buffer as drawn so far this frame, top row first.
  render::Image read_back_buffer() const;

 private:
  // SDL's window and GL context; SDL's types stay in the source, so SDL stays private to this module.
  struct Native;
  explicit SdlWindow(std::unique_ptr<Native> native);

  std::unique_ptr<Native> native_;
  std::uint32_t applied_requests_ = 0;  // app::Screen's request count when last applied
};

}  // namespace hm::desktop
