#pragma once
// Puts a weapon, by its weapon number, into the player's WeaponInventory, or tops up one already owned.
// Two roles share the code: a weapon lying in the level (its collider tagged "Usable"; the player's use
// action sends "PickUpItem" up to it), and the level's assignment service, whose AssignWeaponToPlayer
// also remembers the weapon in the three priority slots so that the next level gives it back.
//
// A full inventory makes room the way the framework's own pickups do: the droppable weapon in hand
// goes, or else the first owned droppable weapon from the hand's slot upwards, then from slot 0. When
// nothing may go, nothing is added and the full sound plays.

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/sequence.h"

namespace hm::ui {
class Image;
}
namespace hm::fps {
class WeaponInventory;
class WeaponState;
}  // namespace hm::fps

namespace hm::game {

class WeaponAssigner : public engine::Component {
 public:
  engine::ObjectHandle weaponObj;                  // the inventory's weapon numbered `weaponNumber`
  const engine::Transform* myTransform = nullptr;  // own placement; the sounds play where it is
  int weaponNumber = 0;                            // the weapon handed over
  int weaponToDrop = 0;                            // slot given up last, when the hand could not be dropped
  bool removeOnUse = true;                         // one-shot: the object goes after a successful hand-over
  float removeTime = 0.0f;                         // kept for scene data; nothing reads it
  float startTime = 0.0f;                          // game time at which DestroyWeapon started
  audio::ClipAsset pickupSound;                    // on a hand-over or top-up; optional
  audio::ClipAsset fullSound;                      // when nothing could be added; optional
  engine::Handle<ui::Image> weaponPickupReticle;   // kept for scene data; nothing reads it
  int cont = 0;                                    // priority slot the next assignment writes: 0, 1 or 2

  void start() override;

  // Remembers `weaponNo` in the next priority slot and as the selected weapon, then hands it over and
  // shows its icon. A number no weapon of the inventory carries changes nothing, with an error line.
  void AssignWeaponToPlayer(int weaponNo);
  // Hands over `weaponNumber`, or tops up its reserve; the full sound when nothing could be added.
  void PickUpItem();
  // The pickup sound, and for a one-shot assigner the removal of its object.
  void RemovePickup();
  // Lets arrows stuck in this object fall free as collectable bodies before the object goes.
  void FreePooledObjects();
  // Removes the object once more than `waitTime` seconds of game time have passed.
  void DestroyWeapon(float waitTime);

 private:
  // Finds `weaponObj` among the player's weapons; keeps the old value when nothing matches.
  void locate_weapon();
  // Makes room in a full inventory for `incoming`; false when no weapon may leave.
  bool make_room(fps::WeaponInventory& inventory, const fps::WeaponState& incoming);
  // The slot search of an undroppable hand, -1 when no owned droppable weapon exists.
  static int droppable_slot_from(const fps::WeaponInventory& inventory, int from);
  void play_here(const audio::ClipAsset& clip) const;
  engine::Sequence destroy_after(float waitTime);
};

}  // namespace hm::game
