#pragma once
// What the bot sees of the world this frame, as a player sees it on the screen: where it stands and
// looks, its health bar and ammunition counter, the zombies and their heads, the companion, the
// things it can use, the trigger areas it can walk into and the level's destination. Read only.

#include <optional>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace hm::engine {
class World;
}

namespace hm::bot {

struct SeenEnemy {
  engine::SlotId id;          // the NPC's root object
  engine::Vec3 body;          // metres, world
  engine::Vec3 head;          // the head's centre, or head height above the feet when it has no head part
  float head_radius = 0.15f;  // metres
};

struct SeenPlace {
  engine::SlotId id;  // the object, to remember visits by
  engine::Vec3 position;
};

// Something that blows up when walked into (a mine, an explosive drum): walked round.
struct SeenHazard {
  engine::Vec3 position;
  float radius = 0.0f;  // of the area that sets it off, metres
};

struct SeenWeapon {
  int clip = 0;     // rounds in the clip
  int reserve = 0;  // rounds or throws in reserve
  float range = 0.0f;
  bool reloading = false;
  bool melee = false;
  bool throwing = false;
};

struct WorldView {
  bool has_player = false;
  bool dead = false;
  float health = 0.0f;  // 0..1 of the maximum
  engine::Vec3 feet;    // the player's position, metres
  engine::Vec3 eye;     // the main camera, metres
  engine::Vec3 look;    // the camera's forward axis, unit length
  SeenWeapon weapon;
  int owned_weapons = 0;
  int owned_guns = 0;         // owned weapons that fire rounds: neither melee nor thrown
  bool has_grenades = false;  // an owned throwing weapon with something left to throw
  bool switching_weapon = false;
  int usable_ammo = 0;              // clip and reserve over the owned guns
  std::vector<SeenEnemy> enemies;   // living ones
  std::vector<SeenPlace> usables;   // tagged "Usable"
  std::vector<SeenPlace> triggers;  // trigger areas not belonging to the player or an NPC
  std::vector<SeenHazard> hazards;  // mines and drums, never among the triggers
  std::optional<SeenPlace> destination;
  std::optional<engine::Vec3> companion;
  float time_scale = 1.0f;

  void refresh(const engine::World& world);
};

}  // namespace hm::bot
