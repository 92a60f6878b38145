#pragma once
// The seams between the first-person framework and the game. The framework's components implement
// the weapon interfaces below; the game implements HudHook and fills GameHooks at start-up (its type
// registration does it), so no include runs from the framework to the game.

#include <cstddef>

namespace hm::engine {
class Component;
class GameObject;
}  // namespace hm::engine

namespace hm::fps {

// One weapon slot's state (the WeaponState role), as the HUD's level build restores owned weapons.
class WeaponSlotHook {
 public:
  virtual ~WeaponSlotHook() = default;
  virtual int weapon_number() const = 0;
  virtual void set_owned(bool owned) = 0;
};

// The player's ordered weapon slots (the WeaponInventory role).
class WeaponInventoryHook {
 public:
  virtual ~WeaponInventoryHook() = default;
  virtual std::size_t slot_count() const = 0;
  virtual WeaponSlotHook* slot(std::size_t index) = 0;  // null for an index past the end
};

// The main-camera controller (the CameraRig role), on the object tagged "MainCamera".
class CameraRigHook {
 public:
  virtual ~CameraRigHook() = default;
  virtual engine::GameObject* weapon_root_object() const = 0;  // carries the WeaponInventoryHook; may be null
};

// What the framework's weapon update and weapon-inventory update ask of the game's HUD, every frame.
class HudHook {
 public:
  virtual ~HudHook() = default;
  // The automatic-fire ray from the main camera hit something; `flesh` when its tag is "Flesh".
  virtual void aim_ray_hit(bool flesh) = 0;
  // Just before an automatic shot of a weapon that is neither semi-automatic nor burst-firing.
  virtual void before_automatic_shot() = 0;
  // Just before the inventory switches to the next weapon.
  virtual void before_weapon_switch() = 0;
};

// The game's pause menu, which the player's menu input opens and closes by enabling and disabling
// the component that implements this.
class PauseMenuHook {
 public:
  virtual ~PauseMenuHook() = default;
  virtual bool use_main_menu() const = 0;  // whether the menu input may open it
};

// The swipe-to-look tutorial that the look controller drives while the intro has not been seen.
class SwipeTutorialHook {
 public:
  virtual ~SwipeTutorialHook() = default;
  virtual void show_swipe_left() = 0;   // the player turned right: swap the right hint for the left one
  virtual void release_tutorial() = 0;  // the player turned back: hide the left hint, free the zombie
};

// Filled by the game at start-up; an empty entry means the game has not wired it.
struct GameHooks {
  // The scene's HUD, or null. Cheap enough to call every frame (a cached look-up).
  HudHook* (*hud)() = nullptr;
  // The scene's level controller, or null; an NPC's death report calls its "EnemyKilled" operation
  // by name and writes "Level Controller Reference Missing." when this gives null.
  engine::Component* (*level_controller)() = nullptr;
  // The ad rotation, or null; the screen fade looks it up when it starts and calls its "showAdds"
  // operation by name once the death or restart fade is fully dark.
  engine::Component* (*ads_manager)() = nullptr;
  // The scene's pause menu (a PauseMenuHook), or null; the player's menu input asks when its own
  // reference is empty (a player placed from a template cannot name the scene's menu).
  engine::Component* (*pause_menu)() = nullptr;
  // The scene's swipe tutorial (a SwipeTutorialHook), or null; the look controller asks while its own
  // reference is empty and the tutorial may still run. Called every frame then: keep it a cheap search.
  engine::Component* (*swipe_tutorial)() = nullptr;
};

inline GameHooks& game_hooks() {
  static GameHooks hooks;
  return hooks;
}

}  // namespace hm::fps
