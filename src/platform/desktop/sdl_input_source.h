#pragma once
// The real devices of a windowed run: each poll drains SDL's event queue into the device state
// (through SdlEventTranslator), keeps one game controller open (the first one plugged in), and turns
// the window's close button into a quit request. The game's cursor requests lock the pointer in
// relative mode and show or hide it.

#include <SDL.h>

#include <memory>

#include "platform/desktop/sdl_event_translator.h"
#include "platform/desktop/sdl_window.h"
#include "platform/input/input_source.h"

namespace hm::desktop {

class SdlInputSource : public input::InputSource {
 public:
  explicit SdlInputSource(std::shared_ptr<SdlWindow> window);
  ~SdlInputSource() override;

  void poll(input::DeviceState& state) override;
  void apply_cursor(const input::CursorState& cursor) override;

 private:
  void open_first_controller(input::DeviceState& state);
  // Events of any controller but the open one are ignored.
  bool from_other_controller(const SDL_Event& event) const;

  std::shared_ptr<SdlWindow> window_;
  SdlEventTranslator translator_;
  SDL_GameController* controller_ = nullptr;
  SDL_JoystickID controller_id_ = -1;
};

}  // namespace hm::desktop
