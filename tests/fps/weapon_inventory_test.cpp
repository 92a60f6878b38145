// The weapon inventory: the full-inventory rule of pickups, top-ups, drops as world pickups, switching.

#include <gtest/gtest.h>

#include "fps/combat_fixture.h"
#include "platform/fps/weapon_pickup.h"
#include "platform/input/key.h"

namespace hm::fps {
namespace {

using combat_testing::CombatWorld;
using combat_testing::RecordingHud;
using Result = WeaponInventory::PickUpResult;

// Each test arranges its slots through make_eight, calls the inventory directly or through
// scripted input, then lets time run. Ownership and the pick-up result can be checked right after
// a call, but a switch reaches current_slot only after switch_time, so those checks come after a
// run of that length plus a 0.1 s margin.
class WeaponInventoryRules : public CombatWorld {
 protected:
  // Eight weapons numbered 0..7 with a pickup template; `owned` lists the owned slots.
  WeaponInventory& make_eight(std::initializer_list<int> owned, int max_weapons, int current) {
    // The template must exist before make_inventory, because the callback reads pickup_source for
    // each weapon. All eight weapons share it, so a dropped pickup can be told apart only by its
    // weapon_number.
    pickup_source = &world.create_template("Pickup");
    pickup_source->add_component<WeaponPickup>();
    WeaponInventory& inventory = make_inventory(8, [&](WeaponState& weapon, int i) {
      weapon.owned = std::find(owned.begin(), owned.end(), i) != owned.end();
      weapon.pickup = engine::TemplateRef(pickup_source->handle());
    });
    // The limit and the weapon in hand are set before the frame below, so the inventory's first
    // update here already works with them.
    inventory.max_weapons = max_weapons;
    inventory.current_slot = current;
    run(kFrame);
    return inventory;
  }

  // The pickups lying in the world.
  std::vector<WeaponPickup*> pickups() const { return world.find_all_of_type<WeaponPickup>(); }

  engine::GameObject* pickup_source = nullptr;
};

TEST_F(WeaponInventoryRules, FullInventoryDropsTheDroppableWeaponInHandIntoTheWorld) {
  WeaponInventory& inventory = make_eight({0, 1}, 2, 0);
  EXPECT_EQ(inventory.total_weapons(), 2);

  // The second argument is what a pickup passes as its remove_on_use. With two of two weapons
  // owned, slot 0 leaves as slot 4 arrives, so the total stays 2 - 1 + 1 = 2.
  EXPECT_EQ(inventory.pick_up(4, true), Result::added);
  EXPECT_FALSE(inventory.weapon_at(0)->owned);
  EXPECT_TRUE(inventory.weapon_at(4)->owned);
  EXPECT_FALSE(inventory.weapon_at(4)->duplicate_on_drop);
  EXPECT_EQ(inventory.total_weapons(), 2);
  ASSERT_EQ(pickups().size(), 1u);
  EXPECT_EQ(pickups().front()->weapon_number, 0);

  run(inventory.switch_time + 0.1f);
  EXPECT_EQ(inventory.current_slot, 4);
  EXPECT_TRUE(inventory.weapon_at(4)->game_object().active_self());
  EXPECT_FALSE(inventory.weapon_at(0)->game_object().active_self());
}

TEST_F(WeaponInventoryRules, ReusableGiverLetsTheWeaponInHandGoSilentlyAndMarksTheNewOneDuplicate) {
  WeaponInventory& inventory = make_eight({0, 1}, 2, 0);
  // With false, slot 0 is still given up, but no pickup appears in the world; the new weapon
  // carries duplicate_on_drop instead.
  EXPECT_EQ(inventory.pick_up(4, false), Result::added);
  EXPECT_FALSE(inventory.weapon_at(0)->owned);
  EXPECT_TRUE(inventory.weapon_at(4)->duplicate_on_drop);
  EXPECT_TRUE(pickups().empty());
}

// `current` is the undroppable slot in hand, `given_up` the slot expected to lose its weapon.
struct GiveUpCase {
  int current;
  int given_up;
};

class UndroppableHand : public WeaponInventoryRules, public ::testing::WithParamInterface<GiveUpCase> {};

// Slots 2, 3, 5 and 6 fill the limit of four, and 3 and 6 may not be dropped. From hand 3 the
// search passes the unowned 4 and takes 5. From hand 6 it finds nothing owned above, starts again
// at 0 and takes 2.
TEST_P(UndroppableHand, FullInventoryGivesUpTheNextOwnedDroppableSlotAboveTheHandOrFromTheStart) {
  WeaponInventory& inventory = make_eight({2, 5, 3, 6}, 4, GetParam().current);
  inventory.weapon_at(3)->droppable = false;
  inventory.weapon_at(6)->droppable = false;
  EXPECT_EQ(inventory.pick_up(7, true), Result::added);
  // Only 2 and 5 are droppable, so the one not given up must still be owned; this catches a rule
  // that drops both.
  const int kept = GetParam().given_up == 2 ? 5 : 2;
  EXPECT_FALSE(inventory.weapon_at(GetParam().given_up)->owned);
  EXPECT_TRUE(inventory.weapon_at(kept)->owned);
  EXPECT_TRUE(inventory.weapon_at(7)->owned);
}

INSTANTIATE_TEST_SUITE_P(Slots, UndroppableHand, ::testing::Values(GiveUpCase{3, 5}, GiveUpCase{6, 2}));

TEST_F(WeaponInventoryRules, FullInventoryKeepsItsWeaponsForOnesThatDoNotCountOrWhenNothingMayLeave) {
  WeaponInventory& inventory = make_eight({0, 1}, 2, 0);
  inventory.weapon_at(5)->counts_toward_total = false;
  EXPECT_EQ(inventory.pick_up(5, true), Result::added);
  EXPECT_TRUE(inventory.weapon_at(0)->owned);
  EXPECT_TRUE(inventory.weapon_at(1)->owned);

  // Slot 5 is owned by now, so it is locked as well; otherwise an owned droppable weapon would
  // remain. A refused pick-up must leave the total and slot 6 as they were, while 42, a number no
  // slot has, is reported as unknown and not as full.
  for (const int slot : {0, 1, 5}) inventory.weapon_at(slot)->droppable = false;
  EXPECT_EQ(inventory.pick_up(6, true), Result::full);
  EXPECT_FALSE(inventory.weapon_at(6)->owned);
  EXPECT_EQ(inventory.total_weapons(), 2);
  EXPECT_EQ(inventory.pick_up(42, true), Result::unknown);
}

TEST_F(WeaponInventoryRules, OwnedWeaponIsToppedUpByAClipUpToItsMaximumButNeverAMeleeWeapon) {
  WeaponInventory& inventory = make_eight({0, 1}, 4, 0);
  WeaponState& gun = *inventory.weapon_at(1);
  // One clip would bring 50 + 30 = 80, which is cut to 60. The second pick-up finds the ammo at
  // its maximum and adds nothing.
  gun.ammo = 50;
  gun.max_ammo = 60;
  gun.bullets_per_clip = 30;
  EXPECT_EQ(inventory.pick_up(1, true), Result::topped_up);
  EXPECT_EQ(gun.ammo, 60);
  EXPECT_EQ(inventory.pick_up(1, true), Result::full);

  WeaponState& knife = *inventory.weapon_at(0);
  knife.melee_swing_delay = 0.2f;
  knife.ammo = 0;
  EXPECT_EQ(inventory.pick_up(0, true), Result::full);
}

TEST_F(WeaponInventoryRules, DroppedWeaponLiesAsAPickupThatGivesItBack) {
  WeaponInventory& inventory = make_eight({0, 1}, 4, 0);
  // The hook's lambda captures nothing and hands out a pointer to this object, so it has to be
  // static. The assignment clears the counts if the test runs again in the same process.
  static RecordingHud hud;
  hud = RecordingHud{};
  game_hooks().hud = [] { return static_cast<HudHook*>(&hud); };
  ASSERT_TRUE(inventory.drop_weapon(0));
  EXPECT_FALSE(inventory.drop_weapon(0)) << "no longer owned";
  EXPECT_EQ(hud.switches, 1) << "the switch that follows a drop is a next-weapon switch";
  run(inventory.switch_time + 0.1f);
  EXPECT_EQ(inventory.current_slot, 1);

  ASSERT_EQ(pickups().size(), 1u);
  WeaponPickup& lying = *pickups().front();
  lying.PickUpItem();  // no camera rig: the pickup finds no inventory and stays
  EXPECT_FALSE(inventory.weapon_at(0)->owned);
  // The lying pickup's own number and remove_on_use are passed by hand, which does what PickUpItem
  // would do with a camera rig.
  EXPECT_EQ(inventory.pick_up(lying.weapon_number, lying.remove_on_use), Result::added);
  EXPECT_TRUE(inventory.weapon_at(0)->owned);
}

TEST_F(WeaponInventoryRules, NextWeaponKeySkipsWeaponsNotOwnedAndTellsTheHudFirst) {
  WeaponInventory& inventory = make_eight({1, 4, 6}, 4, 1);
  static RecordingHud hud;
  hud = RecordingHud{};
  game_hooks().hud = [] { return static_cast<HudHook*>(&hud); };
  script->press(input::Key::q);
  run(kFrame);
  EXPECT_EQ(hud.switches, 1);
  EXPECT_FALSE(inventory.weapon_at(1)->game_object().active_self()) << "put away at once";
  run(inventory.switch_time + 0.1f);
  EXPECT_EQ(inventory.current_slot, 4);
  EXPECT_TRUE(inventory.weapon_at(4)->game_object().active_self());

  script->release(input::Key::q);
  script->scroll({0.0f, -1.0f});  // wheel back: previous weapon, no HUD call
  run(inventory.switch_time + 0.1f);
  EXPECT_EQ(inventory.current_slot, 1);
  EXPECT_EQ(hud.switches, 1);

  // Digit keys count owned weapons, not slot numbers: with 1, 4 and 6 owned, 3 selects slot 6.
  script->press(input::Key::digit3);
  run(inventory.switch_time + 0.1f);
  EXPECT_EQ(inventory.current_slot, 6) << "the third owned weapon";
}

}  // namespace
}  // namespace hm::fps
