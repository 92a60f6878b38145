#pragma once
// A world with scripted input and the UI system, a canvas of one canvas unit per pixel on the
// headless 1280 x 720 screen, and a counter component that bindings can call.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/screen.h"
#include "platform/engine/binding.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"

namespace hm::ui::testing {

// Counts the calls that bindings make.
struct Counter : engine::Component {
  void Count() { ++calls; }
  void Add(int amount) { total += amount; }
  void DestroyDoomed() {
    if (engine::GameObject* object = doomed.get()) world().destroy_now(*object);
  }
  int calls = 0;
  int total = 0;
  engine::ObjectHandle doomed;  // what DestroyDoomed removes at once
};

class UiFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    static const bool registered = [] {
      register_ui_types(engine::Registry::instance());
      engine::Registry::instance()
          .component<Counter>("UiTestCounter")
          .operation("Count", &Counter::Count)
          .operation("Add", &Counter::Add)
          .operation("DestroyDoomed", &Counter::DestroyDoomed);
      return true;
    }();
    (void)registered;
    app::Screen::reset();
    engine::Log::set_stderr_enabled(false);
    engine::Log::clear_capture();
    auto source = std::make_unique<input::ScriptedInputSource>();
    input = source.get();
    world.add_system<input::InputSystem>(std::move(source));
    ui = &world.add_system<UiSystem>();
    canvas = &world.create_object("Canvas").add_component<Canvas>();
    canvas->scale_mode = Canvas::ScaleMode::constant_pixel_size;
    counter = &world.create_object("Counter").add_component<Counter>();
  }

  void frame() { world.step(kFrame); }

  // An element under `parent` (the canvas when null) at `anchored` from its anchor point.
  UiRect& element(const std::string& name, engine::Vec2 size, engine::Vec2 anchored = {},
                  engine::GameObject* parent = nullptr, engine::Vec2 anchor = {0.5f, 0.5f}) {
    // In a batch, so that the placement of awake() sees the anchors set here.
    world.begin_batch();
    engine::GameObject& object =
        world.create_object(name, parent != nullptr ? parent : &canvas->game_object());
    auto& rect = object.add_component<UiRect>();
    rect.anchor_min = anchor;
    rect.anchor_max = anchor;
    rect.size_delta = size;
    rect.set_anchored_position(anchored);
    world.end_batch();
    return rect;
  }

  engine::Binding count_binding() const { return {engine::Handle<engine::Component>(counter), "Count"}; }

  // A tap: down in one frame, up in the next, at screen pixels from the bottom-left.
  void tap(engine::Vec2 point) {
    input->move_pointer_to(point);
    input->press(input::MouseButton::left);
    frame();
    input->release(input::MouseButton::left);
    frame();
  }

  engine::World world;
  input::ScriptedInputSource* input = nullptr;
  UiSystem* ui = nullptr;
  Canvas* canvas = nullptr;
  Counter* counter = nullptr;
};

}  // namespace hm::ui::testing
