// The pause menu laid out every GUI pass while the game stands still: ten buttons, two boxes, the
// option colours read from the player. Target: a steady frame allocates nothing.

#include <benchmark/benchmark.h>

#include <memory>

#include "allocation_counter.h"
#include "platform/app/screen.h"
#include "platform/engine/world.h"
#include "platform/fps/camera_rig.h"
#include "platform/fps/player_vitals.h"
#include "platform/fps/weapon_pivot.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/ui_system.h"
#include "ui/FPS_MainMenu1.h"

namespace hm::game {
namespace {

// Builds a player with camera, weapon pivot and menu in a small world, calls the vitals' menu
// handler directly instead of scripting a key, and counts allocations over the world steps that
// follow. The order matters: one step over the finished objects, the menu call, three uncounted
// steps, then the counter.
void BM_PauseMenuFrame(benchmark::State& state) {
  prefs::PreferenceStore store;
  // Declared between the store and the world, so reverse destruction ends the world first, then
  // this scope, then the store it was given.
  const prefs::CurrentStoreScope store_scope{store};
  app::Screen::report_size(1920, 1080, false);
  engine::World world;
  world.add_system<input::InputSystem>(std::make_unique<input::ScriptedInputSource>());
  world.add_system<ui::UiSystem>();
  engine::GameObject& player = world.create_object("Player");
  auto& vitals = player.add_component<fps::PlayerVitals>();
  engine::GameObject& camera = world.create_object("MainCamera", &player);
  camera.set_tag("MainCamera");
  camera.add_component<fps::CameraRig>().player_object = &player;
  vitals.weapon_pivot = &world.create_object("WeaponPivot", &camera).add_component<fps::WeaponPivot>();
  auto& menu = world.create_object("Menu").add_component<FPS_MainMenu1>();
  menu.scaleWithScreenSize = true;
  menu.GuiTint = {1.0f, 1.0f, 1.0f, 1.0f};
  world.step(1.0f / 60.0f);
  vitals.handle_menu_input();
  for (int i = 0; i < 3; ++i) world.step(1.0f / 60.0f);

  bench::AllocationCount allocations(state);
  for (auto _ : state) world.step(1.0f / 60.0f);
  allocations.report();
  // The reported size belongs to no local object, so leaving the function would not undo it.
  app::Screen::reset();
}
BENCHMARK(BM_PauseMenuFrame);

}  // namespace
}  // namespace hm::game

BENCHMARK_MAIN();
