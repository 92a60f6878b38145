// The level's assignment service: the remembered priority slots in rotation, the selected-weapon keys,
// the weapon icon, numbers no weapon carries, and the HUD's restore of the remembered weapons at level
// start through the registry.

#include <gtest/gtest.h>

#include <string>

#include "inventory/weapon_assigner_fixture.h"
#include "platform/engine/scene_file_loader.h"
#include "progress/pref_keys.h"
#include "ui/GamePlayHud.h"
#include "ui/UI_Controller.h"

namespace hm::game::testing {
namespace {

// Drives AssignWeaponToPlayer against an in-memory preference store and reads the result from
// three places: the stored keys, the assigner's own fields and the weapons' owned flags. The usual
// order is inventory, assigner, one frame, then the call. The HUD test differs, because there the
// frame itself leads to the assignment. The assigner's cont is the state that ties successive
// calls together, since it picks which of the three priority slots the next assignment overwrites.
class WeaponAssignment : public WeaponWorld {};

TEST_F(WeaponAssignment, FourAssignmentsWriteTheFirstSecondThirdAndAgainTheFirstSlot) {
  make_inventory(6, {}, 4, 0);
  WeaponAssigner& assigner = make_assigner(0, false);
  frame();
  // From a count of 0, the numbers 2, 3 and 4 fill the three slots and the count wraps to 0.
  // Number 5 then replaces the 2 in the first slot and leaves the count at 1.
  for (const int number : {2, 3, 4, 5}) assigner.AssignWeaponToPlayer(number);

  EXPECT_EQ(store.get_int(PrefKeys::FirstPriorityWeaponNumber), 5);
  EXPECT_EQ(store.get_int(PrefKeys::SecondPriorityWeaponNumber), 3);
  EXPECT_EQ(store.get_int(PrefKeys::ThirdPriorityWeaponNumber), 4);
  EXPECT_EQ(assigner.cont, 1);
  EXPECT_EQ(store.get_int(PrefKeys::Selected_Weapon), 5);
  EXPECT_EQ(store.get_int(PrefKeys::pick_weapon), 1);
  EXPECT_EQ(store.get_int(PrefKeys::weapon_button), 1);
  EXPECT_EQ(assigner.weaponNumber, 5);
  EXPECT_EQ(assigner.weaponObj.get(), &weapon(5).game_object());
  // Four weapons exactly reach the limit of 4 given to make_inventory, so none has to make room
  // for another.
  for (const int number : {2, 3, 4, 5}) EXPECT_TRUE(weapon(number).owned) << "weapon " << number;
}

TEST_F(WeaponAssignment, ACountOutsideTheThreeSlotsWritesNoSlotButStillHandsOver) {
  make_inventory(3, {}, 4, 0);
  WeaponAssigner& assigner = make_assigner(0, false);
  // Slots exist for counts 0 to 2 only. The count is neither wrapped nor advanced from 7, so the
  // rotation stays out of use while the hand-over goes on.
  assigner.cont = 7;
  frame();
  assigner.AssignWeaponToPlayer(2);
  EXPECT_FALSE(store.has_key(PrefKeys::FirstPriorityWeaponNumber));
  EXPECT_EQ(assigner.cont, 7);
  EXPECT_EQ(store.get_int(PrefKeys::Selected_Weapon), 2);
  EXPECT_TRUE(weapon(2).owned);
}

TEST_F(WeaponAssignment, ANumberNoWeaponCarriesChangesNothingAndSaysSo) {
  make_inventory(3, {0}, 4, 0);
  WeaponAssigner& assigner = make_assigner(1, false);
  frame();
  // This valid assignment sets the baseline and moves the rotation on to the second slot, which is
  // why that slot's key is the one checked after the refused number.
  assigner.AssignWeaponToPlayer(1);
  // Cleared here so that the message found below can only come from the call with 9.
  engine::Log::clear_capture();

  assigner.AssignWeaponToPlayer(9);
  EXPECT_TRUE(engine::Log::contains(
      "WeaponAssigner: no weapon numbered 9 in the player's inventory; nothing is assigned"));
  EXPECT_EQ(store.get_int(PrefKeys::Selected_Weapon), 1);
  EXPECT_FALSE(store.has_key(PrefKeys::SecondPriorityWeaponNumber));
  EXPECT_EQ(assigner.weaponNumber, 1);
  // Two weapons are weapon 0, owned from the start, and weapon 1 from the first call.
  EXPECT_EQ(inventory->total_weapons(), 2);
}

TEST_F(WeaponAssignment, WithoutAMainCameraNothingIsHandedOverOrRemembered) {
  // No make_inventory call means no camera and a null inventory pointer, so weapon() must not be
  // used in this test.
  WeaponAssigner& assigner = make_assigner(1, true);
  frame();
  assigner.AssignWeaponToPlayer(1);
  assigner.PickUpItem();
  EXPECT_TRUE(engine::Log::contains(
      "WeaponAssigner: the main camera carries no weapon inventory; nothing is assigned"));
  EXPECT_FALSE(store.has_key(PrefKeys::Selected_Weapon));
  // Even a one-shot assigner is not used up by a pickup that handed nothing over.
  EXPECT_TRUE(assigner.game_object().active_self());
}

TEST_F(WeaponAssignment, TheAssignedWeaponsIconShowsOnTheLevelsUiController) {
  make_inventory(3, {}, 4, 0);
  GameObject& panel = world.create_object("WeaponPickedPanel");
  panel.set_active(false);
  auto& ui = world.create_object("UI").add_component<UI_Controller>();
  ui.weaponPickedPanel = panel.handle();
  ui.weaponImages.resize(3);
  WeaponAssigner& assigner = make_assigner(0, false);
  frame();
  assigner.AssignWeaponToPlayer(2);
  EXPECT_TRUE(panel.active_self());
}

TEST_F(WeaponAssignment, AtLevelStartTheHudRestoresTheRememberedWeaponsAndAssignsTheFirst) {
  store.set_int(PrefKeys::FirstPriorityWeaponNumber, 3);
  store.set_int(PrefKeys::SecondPriorityWeaponNumber, 1);
  // An assignment stores this same 1, so the store looks as it does after an earlier level.
  store.set_int(PrefKeys::pick_weapon, 1);
  make_inventory(5, {0}, 4, 0);
  WeaponAssigner& assigner = make_assigner(0, false);
  world.create_object("Hud").add_component<GamePlayHud>();
  frame();

  EXPECT_TRUE(weapon(3).owned);
  EXPECT_TRUE(weapon(1).owned);
  EXPECT_FALSE(weapon(2).owned);
  // The HUD reached this assigner by its registered name.
  EXPECT_EQ(assigner.weaponNumber, 3);
  // A single assignment moved the rotation. Had the second remembered weapon been assigned as
  // well, the count would be 2 and weaponNumber would be 1.
  EXPECT_EQ(assigner.cont, 1);
  EXPECT_EQ(store.get_int(PrefKeys::FirstPriorityWeaponNumber), 3);
  EXPECT_EQ(store.get_int(PrefKeys::SecondPriorityWeaponNumber), 1);
  EXPECT_EQ(store.get_int(PrefKeys::Selected_Weapon), 3);
}

TEST_F(WeaponAssignment, ASceneConfiguredAssignerRemembersIntoTheSlotItsCountNames) {
  make_inventory(3, {}, 4, 0);
  ASSERT_TRUE(engine::load_scene_file(world, "tests/fixtures/inventory/weapon_in_level.json",
                                      "weapon_in_level.json"));
  frame();
  auto* assigner = world.find_first_of_type<WeaponAssigner>();
  ASSERT_NE(assigner, nullptr);
  EXPECT_EQ(assigner->weaponObj.get(), &weapon(2).game_object());
  EXPECT_EQ(assigner->weaponToDrop, 1);
  EXPECT_FLOAT_EQ(assigner->removeTime, 3.0f);

  // Writing the third slot and ending at 0 shows the rotation wrapping from 2. The argument
  // decides what is handed over, not the weapon 2 that the assigner already points to.
  assigner->AssignWeaponToPlayer(1);
  EXPECT_EQ(store.get_int(PrefKeys::ThirdPriorityWeaponNumber), 1);
  EXPECT_EQ(assigner->cont, 0);
  EXPECT_TRUE(weapon(1).owned);
  EXPECT_TRUE(weapon(1).duplicate_on_drop);
}

}  // namespace
}  // namespace hm::game::testing
