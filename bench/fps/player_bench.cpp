// The player's per-frame path: walking in a circle on the ground while turning, aiming and zooming,
// with the motor on the character controller, the look, the camera rig, the weapon pivot and the
// vitals' meters all running. Target: a steady frame allocates nothing (an allocation fails the
// benchmark).

#include <benchmark/benchmark.h>

#include <memory>

#include "allocation_counter.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/fps/camera_rig.h"
#include "platform/fps/look_controller.h"
#include "platform/fps/player_motor.h"
#include "platform/fps/player_use.h"
#include "platform/fps/player_vitals.h"
#include "platform/fps/weapon_pivot.h"
#include "platform/input/input_system.h"
#include "platform/input/key.h"
#include "platform/input/scripted_input_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"

namespace hm::fps {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_PlayerFrame(benchmark::State& state) {
  engine::World world;
  auto source = std::make_unique<input::ScriptedInputSource>();
  input::ScriptedInputSource& input = *source;
  world.add_system<input::InputSystem>(std::move(source));
  world.add_system<physics::PhysicsSystem>();

  engine::GameObject& ground = world.create_object("Ground");
  ground.transform().set_position({0.0f, -0.5f, 0.0f});
  ground.add_component<physics::BoxCollider>().size = {200.0f, 1.0f, 200.0f};
  engine::GameObject& player = world.create_object("Player");
  player.set_tag("Player");
  player.set_layer(8);
  player.add_component<physics::CharacterController>();
  auto& vitals = player.add_component<PlayerVitals>();
  vitals.use_player_hunger = true;
  vitals.use_player_thirst = true;
  vitals.invulnerable = true;
  player.add_component<PlayerMotor>();
  player.add_component<LookController>();
  player.add_component<PlayerUse>();
  engine::GameObject& camera = world.create_object("MainCamera", &player);
  camera.set_tag("MainCamera");
  camera.transform().set_local_position({0.0f, 1.8f, 0.0f});
  camera.add_component<render::Camera>();
  camera.add_component<CameraRig>();
  world.create_object("WeaponPivot", &camera).add_component<WeaponPivot>();

  input.press(input::Key::w);
  input.press(input::Key::left_shift);
  input.press(input::MouseButton::right);
  for (int i = 0; i < 120; ++i) {
    input.move_pointer_by({20.0f, 0.0f});
    world.step(kFrame);
  }
  bench::AllocationCount allocations(state);
  for (auto _ : state) {
    input.move_pointer_by({20.0f, 0.0f});
    world.step(kFrame);
  }
  allocations.report();
}
BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hm::fps
