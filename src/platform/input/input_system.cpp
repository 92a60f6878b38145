#include "platform/input/input_system.h"

#include "platform/engine/world.h"

namespace hm::input {

InputSystem::InputSystem(std::unique_ptr<InputSource> source, BindingTable bindings, TouchSettings touch)
    : source_(std::move(source)), bindings_(std::move(bindings)), touch_(touch) {}

InputSystem* InputSystem::current() {
  if (!engine::World::has_current()) return nullptr;
  return engine::World::current().find_system<InputSystem>();
}

void InputSystem::poll_input(engine::World& world) {
  if (!cursor_applied_once_ || !(cursor_ == applied_cursor_)) {
    source_->apply_cursor(cursor_);
    applied_cursor_ = cursor_;
    cursor_applied_once_ = true;
  }
  devices_.begin_frame();
  source_->poll(devices_);
  // Input is polled before the clocks advance, so the last frame's real time stands for this one's.
  const engine::Clock& clock = world.clock();
  touch_.update(devices_, clock.unscaled_time_precise());
  actions_.update(bindings_, devices_, touch_, clock.unscaled_delta_time());
}

}  // namespace hm::input
