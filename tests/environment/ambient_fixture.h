#pragma once
// A headless world with scripted input and the environment types registered, for the ambient
// behaviours' tests.

#include <gtest/gtest.h>

#include <memory>

#include "environment/environment_types.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"

namespace hm::game::testing {

class AmbientWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  AmbientWorld() {
    register_environment_types(engine::Registry::instance());
    engine::Log::set_stderr_enabled(false);
    engine::Log::clear_capture();
    auto source = std::make_unique<input::ScriptedInputSource>();
    script = source.get();
    world.add_system<input::InputSystem>(std::move(source));
    world.random().set_seed(11);
  }

  void frame() { world.step(kFrame); }
  void run(float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) frame();
  }
  // A frame in which `key` goes down (it is released again after it).
  void frame_pressing(input::Key key) {
    script->press(key);
    frame();
    script->release(key);
  }

  engine::World world;
  input::ScriptedInputSource* script = nullptr;
};

}  // namespace hm::game::testing
