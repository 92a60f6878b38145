// The UI's GUI pass on a HUD-sized screen: layout of every element, the pointer routed to a slider
// that is being dragged, an immediate-mode menu of a few controls, and the draw list. Target: a
// steady frame allocates nothing (an allocation fails the benchmark).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "allocation_counter.h"
#include "platform/engine/world.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/gui.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace hm::ui {
namespace {

// A pause menu laid out every pass.
struct Menu : engine::Component {
  void on_gui() override {
    Gui::box({400, 100, 480, 400}, "Paused");
    Gui::begin_area({400, 100, 480, 400});
    sound = Gui::toggle({20, 40, 200, 30}, sound, "Sound");
    volume = Gui::horizontal_slider({20, 80, 200, 20}, volume, 0.0f, 1.0f);
    if (Gui::button({20, 120, 200, 30}, "Resume")) volume = 0.5f;
    Gui::end_area();
  }
  bool sound = true;
  float volume = 0.5f;
};

UiRect& element(engine::World& world, engine::GameObject& parent, int index) {
  world.begin_batch();
  engine::GameObject& object = world.create_object("Element" + std::to_string(index), &parent);
  auto& rect = object.add_component<UiRect>();
  rect.size_delta = {60.0f, 30.0f};
  rect.set_anchored_position(
      {static_cast<float>(index % 10) * 70.0f - 350.0f, static_cast<float>(index / 10) * 40.0f - 200.0f});
  world.end_batch();
  return rect;
}

// range(0) elements, alternately a button with a picture and a label.
void BM_UiGuiPass(benchmark::State& state) {
  engine::World world;
  auto source = std::make_unique<input::ScriptedInputSource>();
  input::ScriptedInputSource& input = *source;
  world.add_system<input::InputSystem>(std::move(source));
  world.add_system<UiSystem>();
  engine::GameObject& canvas = world.create_object("Canvas");
  canvas.add_component<Canvas>();
  for (int i = 0; i < state.range(0); ++i) {
    engine::GameObject& object = element(world, canvas, i).game_object();
    if (i % 2 == 0) {
      object.add_component<Image>();
      object.add_component<Button>();
    } else {
      object.add_component<Text>().set_text("Wave " + std::to_string(i));
    }
  }
  engine::GameObject& slider_object = element(world, canvas, static_cast<int>(state.range(0))).game_object();
  slider_object.add_component<Image>();
  slider_object.add_component<Slider>();
  world.create_object("Menu").add_component<Menu>();

  // Hold the pointer down on the slider (placed by the first frame) and sweep it to and fro.
  world.step(1.0f / 60.0f);
  const ScreenRect track = slider_object.get_component<UiRect>()->screen_rect();
  input.move_pointer_to(track.min + track.size * 0.5f);
  input.press(input::MouseButton::left);
  for (int i = 0; i < 3; ++i) world.step(1.0f / 60.0f);
  int frame = 0;
  bench::AllocationCount allocations(state);
  for (auto _ : state) {
    const float along = static_cast<float>(++frame % 20) / 20.0f;
    input.move_pointer_to({track.min.x + track.size.x * along, track.min.y + track.size.y * 0.5f});
    world.step(1.0f / 60.0f);
  }
  allocations.report();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiGuiPass)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hm::ui

BENCHMARK_MAIN();
