/*
 * Opens the one SDL window with its GL context and keeps app::Screen in step with it. open builds
 * in stages, and each failure undoes the earlier stages before returning null with an error. The
 * constructor then reports the display and first size. After that, sync_screen compares
 * app::Screen's request count with the last one applied, resizes on a difference, and reports the
 * size actually obtained. The destructor shuts down all of SDL, so whatever uses SDL or the
 * context must be gone by then.
 */
#include "platform/desktop/sdl_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace hm::desktop {

struct SdlWindow::Native {
  SDL_Window* window;
  SDL_GLContext context;
};

std::shared_ptr<SdlWindow> SdlWindow::open(const std::string_view title, const int width, const int height,
                                           std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // Without a display SDL falls back to drawing off screen, a window no one sees; that is no window
  // for a player. Asking for such a driver by SDL_VIDEODRIVER still gets it.
  const std::string_view driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  // SDL_VIDEODRIVER being set at all counts as asking, so a test run can still draw off screen.
  if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
    error = "no display: SDL offers only its \"" + std::string(driver) + "\" video driver";
    SDL_Quit();
    return nullptr;
  }
  // Gamepads are welcome but not needed; a machine without the subsystem still plays.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  // These attributes must be set before the window is created, because SDL picks the window's
  // pixel format from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  const std::string title_text(title);
  // Sizes are clamped to at least 1 and at most kMaxSide, so a width of 0 opens a window 1 unit
  // wide.
  SDL_Window* window = SDL_CreateWindow(title_text.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::clamp(width, 1, app::Screen::kMaxSide),
                                        std::clamp(height, 1, app::Screen::kMaxSide),
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  SDL_GL_MakeCurrent(window, context);
  // epoxy encodes the version as major * 10 + minor, so 3.3 is 33 and 4.6 is 46. It asks the
  // current context, hence the MakeCurrent before it.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL " + std::to_string(epoxy_gl_version()) + " is older than the 3.3 the renderer needs";
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  SDL_GL_SetSwapInterval(1);
  // The constructor is private, so std::make_shared could not call it.
  return std::shared_ptr<SdlWindow>(new SdlWindow(std::make_unique<Native>(Native{window, context})));
}

// Starting from the present request count means requests made before the window existed are not
// applied by the first sync_screen.
SdlWindow::SdlWindow(std::unique_ptr<Native> native)
    : native_(std::move(native)), applied_requests_(app::Screen::resolution_request_count()) {
  SDL_DisplayMode desktop;
  // The display index is negative when SDL cannot tell; display 0 is used then.
  if (SDL_GetDesktopDisplayMode(std::max(SDL_GetWindowDisplayIndex(native_->window), 0), &desktop) == 0) {
    app::Screen::report_display({desktop.w, desktop.h, desktop.refresh_rate});
  }
  const app::Resolution drawable = drawable_size();
  app::Screen::report_size(drawable.width, drawable.height, fullscreen());
}

void SdlWindow::sync_screen() {
  if (app::Screen::resolution_request_count() != applied_requests_) {
    // The count is stored before applying, so a request is tried once even if the display refuses
    // it. Several requests between two calls collapse into the latest values.
    applied_requests_ = app::Screen::resolution_request_count();
    apply_resolution(app::Screen::width(), app::Screen::height(), app::Screen::fullscreen(),
                     app::Screen::current_resolution().refresh_rate_hz);
  }
  // Measured after the request is applied, because the window may end up with another size than
  // the one asked for.
  const app::Resolution drawable = drawable_size();
  app::Screen::report_size(drawable.width, drawable.height, fullscreen());
}

void SdlWindow::swap() const {
  SDL_GL_SwapWindow(native_->window);
}

bool SdlWindow::close_requested() {
  // Pumps events and only peeks for a quit, leaving it in the queue for whoever reads the events.
  return SDL_QuitRequested();
}

// The context goes before its window, and SDL itself last.
SdlWindow::~SdlWindow() {
  SDL_GL_DeleteContext(native_->context);
  SDL_DestroyWindow(native_->window);
  SDL_Quit();
}

app::Resolution SdlWindow::drawable_size() const {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(native_->window, &width, &height);
  return {width, height, 0};
}

app::Resolution SdlWindow::window_size() const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(native_->window, &width, &height);
  return {width, height, 0};
}

bool SdlWindow::fullscreen() const {
  return (SDL_GetWindowFlags(native_->window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlWindow::apply_resolution(const int width, const int height, const bool fullscreen,
                                 const int refresh_rate_hz) {
  if (!fullscreen) {
    // Fullscreen is left first, since a new window size does not take hold while the window is
    // fullscreen.
    SDL_SetWindowFullscreen(native_->window, 0);
    SDL_SetWindowSize(native_->window, width, height);
    return;
  }
  SDL_DisplayMode wanted{SDL_PIXELFORMAT_UNKNOWN, width, height, refresh_rate_hz, nullptr};
  SDL_DisplayMode closest;
  const int display = std::max(SDL_GetWindowDisplayIndex(native_->window), 0);
  // The steps run in order and stop at the first failure; the closest mode must be set before
  // exclusive fullscreen is entered, as that is the mode SDL switches to.
  if (SDL_GetClosestDisplayMode(display, &wanted, &closest) != nullptr &&
      SDL_SetWindowDisplayMode(native_->window, &closest) == 0 &&
      SDL_SetWindowFullscreen(native_->window, SDL_WINDOW_FULLSCREEN) == 0) {
    return;
  }
  // No such mode: fill the desktop instead and draw at the desktop's size.
  SDL_SetWindowFullscreen(native_->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

render::Image SdlWindow::read_back_buffer() const {
  const app::Resolution size = drawable_size();
  // An empty image is returned before any GL call when the drawable has no area.
  render::Image image = render::Image::solid(std::max(size.width, 0), std::max(size.height, 0), 0, 0, 0);
  if (image.empty()) return image;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // The back buffer must be read before swap, after which its contents are undefined.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // GL rows run from the bottom; pictures run from the top.
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  // Swaps rows from both ends towards the middle: with height 5, row 0 trades with 4 and 1 with 3,
  // while row 2 stays.
  for (int y = 0; y < image.height / 2; ++y) {
    auto* top = image.rgba.data() + static_cast<std::size_t>(y) * row;
    auto* bottom = image.rgba.data() + static_cast<std::size_t>(image.height - 1 - y) * row;
    std::swap_ranges(top, top + row, bottom);
  }
  return image;
}

}  // namespace hm::desktop
