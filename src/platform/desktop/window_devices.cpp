/*
 * Builds the concrete GL renderer and SDL input behind the platform's interfaces, each handed its
 * own shared reference to the window so that both work on the same one.
 */
#include "platform/desktop/window_devices.h"

#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/sdl_input_source.h"

namespace hm::desktop {

std::unique_ptr<render::Renderer> create_window_renderer(std::shared_ptr<SdlWindow> window,
                                                         std::string& error) {
  return GlRenderer::create(std::move(window), error);
}

std::unique_ptr<input::InputSource> open_window_input(std::shared_ptr<SdlWindow> window) {
  return std::make_unique<SdlInputSource>(std::move(window));
}

}  // namespace hm::desktop
