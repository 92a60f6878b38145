#pragma once
// What the zombie benchmarks (the crowd chasing the player, the fight in front of the gun) share: the
// scene types a shipped zombie template names, the asset root, the physics and navigation systems,
// and the ground the zombies stand on with the player they go for.

#include <cstdint>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/navigation/nav_mesh_surface.h"

namespace hm::bench {

// Registers the types, silences the log and finds assets/ (run from the repository or the build).
void prepare_zombie_world();

// Adds the systems a zombie needs, after any the caller added first.
void add_zombie_systems(engine::World& world);

struct ZombieGround {
  navigation::NavMeshSurface* floor = nullptr;
  engine::GameObject* player = nullptr;  // tagged "Player"
};

// A navigable floor `width` wide, its top at y = 0 and centred on the origin, and the player at the
// origin. Call it inside a batch, so that the floor's mesh is built once with everything beside it.
ZombieGround make_zombie_ground(engine::World& world, float width);

// `count` copies of `zombie` on a 2 m grid of ten a row round the origin, each seeing and chasing the
// player from the first frame. False when a copy has no NpcBrain.
bool add_chasing_crowd(engine::World& world, const engine::GameObject& zombie, int count);

// The crowd the frame benchmarks measure: `count` shipped zombies (templates/zombie.json) chasing a
// player who walks a circle of 12 m on a 60 x 60 floor. Call prepare_zombie_world() first.
class ChasingCrowd {
 public:
  // Loads the template, lays the ground, adds the crowd and runs 600 frames, after which the crowd has
  // caught up and chases and strikes. False, with the reason in `why`, when the template does not load.
  bool start(int count, std::string& why);

  // The player walks on round the circle and the world runs one frame.
  void frame();

  engine::World& world() { return world_; }
  // Path searches planned on the floor's mesh so far.
  std::uint64_t searches() const;

 private:
  engine::World world_;
  ZombieGround ground_;
  float angle_ = 0.0f;
};

}  // namespace hm::bench
