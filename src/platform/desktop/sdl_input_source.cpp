/*
 * Feeds pending SDL events into the device state. Each poll refreshes the translator's sizes and
 * then drains the queue: quit and controller plug events are handled here, and the rest go to the
 * translator unless they come from a controller other than the open one. controller_ and
 * controller_id_ change together, and the id is -1 while none is open.
 */
#include "platform/desktop/sdl_input_source.h"

#include "platform/app/application.h"

namespace hm::desktop {

SdlInputSource::SdlInputSource(std::shared_ptr<SdlWindow> window) : window_(std::move(window)) {}

// Runs before window_ is released, so the controller closes while SDL is still up; destroying the
// window shuts SDL down.
SdlInputSource::~SdlInputSource() {
  if (controller_ != nullptr) SDL_GameControllerClose(controller_);
}

void SdlInputSource::open_first_controller(input::DeviceState& state) {
  if (controller_ != nullptr) return;
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_IsGameController(index) == SDL_FALSE) continue;
    controller_ = SDL_GameControllerOpen(index);
    if (controller_ == nullptr) continue;
    controller_id_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
    state.set_gamepad_connected(true);
    return;
  }
}

bool SdlInputSource::from_other_controller(const SDL_Event& event) const {
  switch (event.type) {
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // With no controller open the id is -1, which matches no device, so button and axis events
      // are dropped.
      return event.cbutton.which != controller_id_;
    case SDL_CONTROLLERAXISMOTION:
      return event.caxis.which != controller_id_;
    default:
      return false;
  }
}

void SdlInputSource::poll(input::DeviceState& state) {
  const app::Resolution drawable = window_->drawable_size();
  translator_.set_sizes(window_->window_size(), drawable);
  state.set_screen_size({static_cast<float>(drawable.width), static_cast<float>(drawable.height)});
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        app::Application::quit();
        break;
      case SDL_CONTROLLERDEVICEADDED:
        open_first_controller(state);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        // On removal `which` is an instance id, whereas on arrival it is a device index.
        if (controller_ != nullptr && event.cdevice.which == controller_id_) {
          SDL_GameControllerClose(controller_);
          controller_ = nullptr;
          controller_id_ = -1;
          state.set_gamepad_connected(false);
          // Another controller may already be plugged in, its arrival passed over while this one
          // was open.
          open_first_controller(state);
        }
        break;
      default:
        if (!from_other_controller(event)) translator_.apply(event, state);
        break;
    }
  }
}

void SdlInputSource::apply_cursor(const input::CursorState& cursor) {
  SDL_SetRelativeMouseMode(cursor.locked ? SDL_TRUE : SDL_FALSE);
  SDL_ShowCursor(cursor.visible && !cursor.locked ? SDL_ENABLE : SDL_DISABLE);
  translator_.set_cursor_locked(cursor.locked);
}

}  // namespace hm::desktop
