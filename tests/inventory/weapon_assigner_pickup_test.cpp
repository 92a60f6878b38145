// Weapons handed over by an assigner lying in the level: the full-inventory rules, top-ups, the sounds,
// the removal of one-shot pickups with what is stuck in them, and the use action's message.

#include <gtest/gtest.h>

#include <vector>

#include "inventory/weapon_assigner_fixture.h"
#include "platform/fps/arrow.h"
#include "platform/fps/player_use.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "support/require.h"

namespace hm::game::testing {
namespace {

using engine::ObjectHandle;

// Follows PickUpItem from an assigner in the level to its effects on the inventory, on the pickups
// dropped into the world and on the one-shot sounds. Whether the assigner is one-shot or reusable
// decides much of the outcome: the removal of the object, the duplicate mark on the weapon and
// what happens to the weapon it displaces. Tests that watch for removal take an ObjectHandle
// beforehand and test it after a further frame, because the assigner reference is no longer usable
// once its object is destroyed. The last tests reach the same code through the player's use ray,
// with arrows attached, and through DestroyWeapon directly.
class WeaponPickupRules : public WeaponWorld {};

TEST_F(WeaponPickupRules, FullInventoryDropsTheWeaponInHandForAOneShotPickupWhichThenGoes) {
  // Two owned weapons against a limit of 2 make the inventory full, with weapon 0 in hand. Taking
  // weapon 4 therefore costs weapon 0, and the total stays at 2.
  make_inventory(6, {0, 1}, 2, 0);
  WeaponAssigner& assigner = make_assigner(4, true);
  const ObjectHandle pickup = assigner.game_object().handle();
  frame();

  assigner.PickUpItem();
  EXPECT_FALSE(weapon(0).owned);
  EXPECT_TRUE(weapon(4).owned);
  EXPECT_FALSE(weapon(4).duplicate_on_drop);
  EXPECT_EQ(inventory->total_weapons(), 2);
  EXPECT_EQ(dropped(), std::vector<int>{0});
  EXPECT_EQ(playing(pickup_clip), 1u);
  frame();
  EXPECT_FALSE(pickup);
  // The new weapon comes to hand only after the switch time, so the run goes 0.1 s past it before
  // looking at the slot.
  run(inventory->switch_time + 0.1f);
  EXPECT_EQ(inventory->current_slot, 4);
  EXPECT_TRUE(weapon(4).game_object().active_self());
}

TEST_F(WeaponPickupRules, AReusableAssignerLetsTheWeaponInHandGoSilentlyAndStays) {
  make_inventory(6, {0, 1}, 2, 0);
  WeaponAssigner& assigner = make_assigner(4, false);
  const ObjectHandle pickup = assigner.game_object().handle();
  frame();

  assigner.PickUpItem();
  EXPECT_FALSE(weapon(0).owned);
  EXPECT_TRUE(weapon(4).owned);
  EXPECT_TRUE(weapon(4).duplicate_on_drop);
  // The set-up matches the one-shot test except for removeOnUse, so the missing world pickup comes
  // from the assigner being reusable and not from a mark on weapon 0.
  EXPECT_TRUE(dropped().empty());
  frame();
  EXPECT_TRUE(pickup);
}

TEST_F(WeaponPickupRules, AWeaponInHandMarkedDuplicateLeavesWithoutAWorldPickup) {
  make_inventory(6, {0, 1}, 2, 0);
  // Sets by hand the mark that a reusable assigner leaves on a weapon it hands over.
  weapon(0).duplicate_on_drop = true;
  WeaponAssigner& assigner = make_assigner(4, true);
  frame();
  assigner.PickUpItem();
  EXPECT_FALSE(weapon(0).owned);
  // The mark goes when the weapon leaves, so it does not carry over if the same weapon is owned
  // again.
  EXPECT_FALSE(weapon(0).duplicate_on_drop);
  EXPECT_TRUE(weapon(4).owned);
  EXPECT_TRUE(dropped().empty());
}

// `current` is the slot in hand, which may not be dropped in either case, and `replaced` is the
// slot expected to leave instead.
struct UndroppableCase {
  int current;
  int replaced;
};

class UndroppableHand : public WeaponWorld, public ::testing::WithParamInterface<UndroppableCase> {};

TEST_P(UndroppableHand, ReplacesTheFirstOwnedDroppableSlotFromTheHandUpwardsThenFromTheStart) {
  // Owned slots 2, 3, 5 and 6 fill the limit of 4, and 3 and 6 may not leave. From hand 3 the
  // search passes the unowned 4 and takes 5. From hand 6 it finds 7 unowned, starts again at 0 and
  // takes 2.
  make_inventory(8, {2, 3, 5, 6}, 4, GetParam().current);
  weapon(3).droppable = false;
  weapon(6).droppable = false;
  WeaponAssigner& assigner = make_assigner(7, true);
  frame();

  assigner.PickUpItem();
  // Slots 2 and 5 are the only droppable ones, so the one that is not replaced must still be
  // owned.
  const int kept = GetParam().replaced == 2 ? 5 : 2;
  EXPECT_EQ(assigner.weaponToDrop, GetParam().replaced);
  EXPECT_FALSE(weapon(GetParam().replaced).owned);
  EXPECT_TRUE(weapon(kept).owned);
  EXPECT_TRUE(weapon(7).owned);
  EXPECT_EQ(dropped(), std::vector<int>{GetParam().replaced});
}

INSTANTIATE_TEST_SUITE_P(Slots, UndroppableHand,
                         ::testing::Values(UndroppableCase{3, 5}, UndroppableCase{6, 2}));

TEST_F(WeaponPickupRules, WithNothingThatMayLeaveAFullInventoryKeepsItsWeaponsAndThePickupStays) {
  make_inventory(4, {0, 1}, 2, 0);
  weapon(0).droppable = false;
  weapon(1).droppable = false;
  WeaponAssigner& assigner = make_assigner(3, true);
  // Preset to a recognisable value, so the check below shows that a failed search leaves the field
  // as it was.
  assigner.weaponToDrop = 1;
  const ObjectHandle pickup = assigner.game_object().handle();
  frame();

  assigner.PickUpItem();
  EXPECT_TRUE(weapon(0).owned);
  EXPECT_TRUE(weapon(1).owned);
  EXPECT_FALSE(weapon(3).owned);
  EXPECT_EQ(assigner.weaponToDrop, 1);
  EXPECT_EQ(playing(full_clip), 1u);
  frame();
  EXPECT_TRUE(pickup);
}

TEST_F(WeaponPickupRules, AWeaponThatTakesNoPlaceNeverReplacesAnything) {
  make_inventory(4, {0, 1}, 2, 0);
  // The inventory is already at 2 of 2. A weapon outside the total is added without the search for
  // one to replace.
  weapon(3).counts_toward_total = false;
  WeaponAssigner& assigner = make_assigner(3, true);
  frame();
  assigner.PickUpItem();
  EXPECT_TRUE(weapon(0).owned);
  EXPECT_TRUE(weapon(1).owned);
  EXPECT_TRUE(weapon(3).owned);
  EXPECT_TRUE(dropped().empty());
}

// `ammo` is the count before the pickup and `ammo_after` the count expected once it has been used.
struct TopUpCase {
  int ammo;
  float melee_swing_delay;
  bool remove_on_use;
  int ammo_after;
  bool removed;  // otherwise the full sound plays and the assigner stays
};

class OwnedWeapon : public WeaponWorld, public ::testing::WithParamInterface<TopUpCase> {};

TEST_P(OwnedWeapon, GetsAClipUpToItsMaximumFromAOneShotPickupOrTheFullSound) {
  const TopUpCase c = GetParam();
  // The limit of 4 leaves room, so the result depends on weapon 1 being owned already and not on a
  // full inventory.
  make_inventory(2, {0, 1}, 4, 0);
  weapon(1).ammo = c.ammo;
  weapon(1).max_ammo = 60;
  weapon(1).bullets_per_clip = 30;
  weapon(1).melee_swing_delay = c.melee_swing_delay;
  WeaponAssigner& assigner = make_assigner(1, c.remove_on_use);
  const ObjectHandle pickup = assigner.game_object().handle();
  frame();

  assigner.PickUpItem();
  EXPECT_EQ(weapon(1).ammo, c.ammo_after);
  // Exactly one of the two sounds plays in each case: the pickup sound when the object is used up,
  // the full sound when it stays.
  EXPECT_EQ(playing(pickup_clip), c.removed ? 1u : 0u);
  EXPECT_EQ(playing(full_clip), c.removed ? 0u : 1u);
  frame();
  EXPECT_EQ(static_cast<bool>(pickup), !c.removed);
}

// A clip is 30 and the maximum 60, so 50 + 30 is cut to 60 and 10 + 30 gives 40. The last three
// cases get nothing: the ammunition is at its maximum, the weapon has a melee swing delay, or the
// assigner is reusable.
INSTANTIATE_TEST_SUITE_P(Ammunition, OwnedWeapon,
                         ::testing::Values(TopUpCase{50, 0.0f, true, 60, true},
                                           TopUpCase{10, 0.0f, true, 40, true},
                                           TopUpCase{60, 0.0f, true, 60, false},
                                           TopUpCase{10, 0.5f, true, 10, false},
                                           TopUpCase{10, 0.0f, false, 10, false}));

TEST_F(WeaponPickupRules, MissingSoundsAreSkippedAndTheHandOverStillHappens) {
  make_inventory(2, {0}, 4, 0);
  WeaponAssigner& assigner = make_assigner(1, true);
  assigner.pickupSound = {};
  const ObjectHandle pickup = assigner.game_object().handle();
  frame();
  assigner.PickUpItem();
  EXPECT_TRUE(weapon(1).owned);
  frame();
  EXPECT_FALSE(pickup);
}

TEST_F(WeaponPickupRules, ThePlayersUseRayOnTheUsableColliderHandsTheWeaponOver) {
  make_inventory(3, {0}, 4, 0);
  WeaponAssigner& assigner = make_assigner(2, true);
  const ObjectHandle pickup = assigner.game_object().handle();
  GameObject* collider = assigner.game_object().transform().child(0);
  ASSERT_NE(collider, nullptr);
  // The fixture's child carries only the tag. Without a collider shape the ray would have nothing
  // to hit.
  collider->add_component<physics::BoxCollider>();
  assigner.game_object().transform().set_position({0.0f, 0.0f, 1.5f});
  GameObject& player = world.create_object("Player");
  player.set_layer(8);
  auto& use = player.add_component<fps::PlayerUse>();
  frame();

  // The ray meets the child while the assigner sits on its parent, so the use has to reach the
  // parent for the weapon to be handed over.
  EXPECT_TRUE(use.use());
  EXPECT_TRUE(weapon(2).owned);
  frame();
  EXPECT_FALSE(pickup);
}

TEST_F(WeaponPickupRules, ArrowsStuckInAOneShotPickupFallFreeAndOutliveIt) {
  make_inventory(2, {0}, 4, 0);
  WeaponAssigner& assigner = make_assigner(1, true);
  world.begin_batch();
  std::vector<ObjectHandle> arrows;
  // One arrow is active and one inactive, because freeing the children must cover hidden ones too,
  // or they would be destroyed with the pickup.
  for (const bool active : {true, false}) {
    GameObject& object = world.create_object("Arrow", &assigner.game_object());
    object.add_component<physics::Rigidbody>().is_kinematic = true;
    object.add_component<physics::BoxCollider>().is_trigger = true;
    object.add_component<fps::Arrow>();
    object.set_active(active);
    arrows.push_back(object.handle());
  }
  world.end_batch();
  frame();

  assigner.PickUpItem();
  run(0.1f);
  for (const ObjectHandle& handle : arrows) {
    ASSERT_TRUE(handle);
    GameObject& arrow = *handle.get();
    EXPECT_FALSE(arrow.transform().parent());
    EXPECT_TRUE(arrow.compare_tag("Usable"));
    EXPECT_FALSE(hm::test::component<physics::Rigidbody>(arrow).is_kinematic);
    EXPECT_FALSE(hm::test::component<physics::BoxCollider>(arrow).is_trigger);
  }
}

TEST_F(WeaponPickupRules, DestroyWeaponRemovesTheObjectOnceTheWaitHasPassed) {
  make_inventory(2, {0}, 4, 0);
  WeaponAssigner& assigner = make_assigner(1, true);
  const ObjectHandle pickup = assigner.game_object().handle();
  frame();
  assigner.DestroyWeapon(0.5f);
  EXPECT_FLOAT_EQ(assigner.startTime, world.clock().time());
  // At 60 frames a second this is 24 frames, 0.1 s short of the wait. The next run adds 12 frames
  // and ends 0.1 s beyond it.
  run(0.4f);
  EXPECT_TRUE(pickup);
  run(0.2f);
  EXPECT_FALSE(pickup);
}

}  // namespace
}  // namespace hm::game::testing
