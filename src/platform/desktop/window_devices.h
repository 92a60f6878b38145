#pragma once
// The devices of a windowed run that draw into and read from its window: the OpenGL renderer and
// SDL's input. Made here so that the executable sees only the platform's interfaces, never SDL's,
// OpenGL's or Dear ImGui's types.

#include <memory>
#include <string>

#include "platform/desktop/sdl_window.h"
#include "platform/input/input_source.h"
#include "platform/render/renderer.h"

namespace hm::desktop {

// Null with `error` when the shaders do not build. Keeps `window` (and its context) alive.
std::unique_ptr<render::Renderer> create_window_renderer(std::shared_ptr<SdlWindow> window,
                                                         std::string& error);
// The window's keyboard, mouse, touches and first game controller.
std::unique_ptr<input::InputSource> open_window_input(std::shared_ptr<SdlWindow> window);

}  // namespace hm::desktop
