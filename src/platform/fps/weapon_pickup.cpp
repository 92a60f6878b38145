/*
 * Offers a weapon number to the player's inventory and turns the answer into a sound and, for a
 * one-shot pickup, its own removal. The inventory is looked up afresh from the main camera on each
 * use.
 */
#include "platform/fps/weapon_pickup.h"

#include "platform/audio/play_clip_at_point.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/fps_hooks.h"
#include "platform/fps/weapon_inventory.h"
#include "platform/render/camera.h"

namespace hm::fps {

namespace {

constexpr float kPickupVolume = 0.75f;

}  // namespace

void WeaponPickup::PickUpItem() {
  WeaponInventory* inventory = player_inventory();
  if (inventory == nullptr) return;
  switch (inventory->pick_up(weapon_number, remove_on_use)) {
    case WeaponInventory::PickUpResult::added:
    case WeaponInventory::PickUpResult::topped_up:
      // Played at a point in the world, not from a source on this object, which may be destroyed
      // on the next line.
      play_here(pickup_sound);
      if (remove_on_use) world().destroy(game_object());
      break;
    case WeaponInventory::PickUpResult::full:
      play_here(full_sound);
      break;
    // No slot carries this number, so the pickup stays and makes no sound.
    case WeaponInventory::PickUpResult::unknown:
      break;
  }
}

WeaponInventory* WeaponPickup::player_inventory() {
  const render::Camera* camera = render::Camera::main();
  if (camera == nullptr) return nullptr;
  const auto* rig = camera->game_object().get_component<CameraRigHook>();
  const engine::GameObject* root = rig != nullptr ? rig->weapon_root_object() : nullptr;
  return root != nullptr ? root->get_component<WeaponInventory>() : nullptr;
}

void WeaponPickup::play_here(const audio::ClipAsset& clip) const {
  if (clip) audio::play_clip_at_point(clip, transform().position(), kPickupVolume);
}

}  // namespace hm::fps
