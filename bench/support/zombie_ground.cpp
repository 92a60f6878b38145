/*
 * Builds one repeatable chase scene and steps it at a fixed 60 frames a second.
 * ChasingCrowd::start() adds the systems, loads the template, lays floor and player in one batch,
 * clones the crowd and warms up through frame(), the same step that is measured later. frame()
 * uses the player that start() puts in ground_, so it may be called only after start() has got
 * that far.
 */
#include "zombie_ground.h"

#include <cmath>

#include "platform/animation/animation_types.h"
#include "platform/audio/audio_types.h"
#include "platform/engine/asset_cache.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/template_library.h"
#include "platform/fps/fps_types.h"
#include "platform/fps/npc_brain.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/navigation_system.h"
#include "platform/navigation/navigation_types.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_types.h"

namespace hm::bench {

void prepare_zombie_world() {
  engine::Registry& registry = engine::Registry::instance();
  physics::register_physics_types(registry);
  navigation::register_navigation_types(registry);
  animation::register_animation_types(registry);
  audio::register_audio_types(registry);
  fps::register_fps_types(registry);
  engine::Log::set_stderr_enabled(false);
  engine::AssetCache::instance().set_root(engine::AssetCache::find_root(""));
}

void add_zombie_systems(engine::World& world) {
  world.add_system<physics::PhysicsSystem>();
  world.add_system<navigation::NavigationSystem>();
}

ZombieGround make_zombie_ground(engine::World& world, const float width) {
  ZombieGround ground;
  ground.floor = &world.create_object("Floor").add_component<navigation::NavMeshSurface>();
  // The box is centred at y = -0.5 and 1 high, so its top is at -0.5 + 0.5 = 0, the height at
  // which player and zombies are placed.
  ground.floor->boxes.push_back({{0.0f, -0.5f, 0.0f}, {width, 1.0f, width}, navigation::kDefaultArea, false});
  ground.player = &world.create_object("Player");
  ground.player->set_tag("Player");
  return ground;
}

bool add_chasing_crowd(engine::World& world, const engine::GameObject& zombie, const int count) {
  for (int i = 0; i < count; ++i) {
    // Columns come from i % 10 and rows from i / 10: i = 0 stands at (-9, -9), i = 9 at (9, -9), i
    // = 23 at (-3, -5). Rows grow towards +z without limit; on a floor 60 wide row 19 (z = 29) is
    // the last that fits, so 200 zombies.
    const engine::Vec3 at{static_cast<float>(i % 10) * 2.0f - 9.0f, 0.0f,
                          static_cast<float>(i / 10) * 2.0f - 9.0f};
    engine::GameObject* copy = world.clone(zombie, at, engine::Quat::identity());
    // A failed clone and a copy without a brain end the same way, and the copies made before it
    // stay in the world.
    auto* brain = copy != nullptr ? copy->get_component<fps::NpcBrain>() : nullptr;
    if (brain == nullptr) return false;
    // The diagonal of the 60 x 60 floor is about 85, so a sight range of 100 covers it from corner
    // to corner.
    brain->sight_range = 100.0f;
    brain->give_up_range = 200.0f;
  }
  return true;
}

bool ChasingCrowd::start(const int count, std::string& why) {
  add_zombie_systems(world_);
  const engine::GameObject* zombie = engine::TemplateLibrary::current().load("templates/zombie.json", why);
  if (zombie == nullptr) {
    // The loader has put its own reason in `why`, which is kept behind the prefix.
    why = "templates/zombie.json did not load: " + why;
    return false;
  }
  world_.begin_batch();
  ground_ = make_zombie_ground(world_, 60.0f);
  world_.end_batch();
  if (!add_chasing_crowd(world_, *zombie, count)) {
    why = "a copy of the zombie has no NpcBrain";
    return false;
  }
  // 600 frames are 10 seconds of game time, in which the player turns 5 radians, a little less
  // than one round.
  for (int i = 0; i < 600; ++i) frame();
  return true;
}

void ChasingCrowd::frame() {
  constexpr float kFrame = 1.0f / 60.0f;
  // Half a radian a second at radius 12 is a speed of 6 m/s, and a full round takes about 754
  // frames. The first frame moves the player from the origin straight onto the circle.
  angle_ += kFrame * 0.5f;
  ground_.player->transform().set_position({std::cos(angle_) * 12.0f, 0.0f, std::sin(angle_) * 12.0f});
  world_.step(kFrame);
}

std::uint64_t ChasingCrowd::searches() const {
  const navigation::NavMesh* mesh = ground_.floor != nullptr ? ground_.floor->mesh() : nullptr;
  return mesh != nullptr ? mesh->searches() : 0;
}

}  // namespace hm::bench
