// Supplies lying loose: what each kind gives, when one stays because it can give nothing, the HUD
// line, and collection by touch and by the use action.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "inventory/PickupNotice.h"
#include "inventory/SupplyPickup.h"
#include "inventory/weapon_assigner_fixture.h"
#include "platform/engine/contact.h"
#include "platform/fps/player_vitals.h"
#include "platform/ui/text.h"

namespace hm::game::testing {
namespace {

using Kind = SupplyPickup::Kind;

// Weapon slots as the player's set numbers them: 0 fists, 2 grenade, 3 a Glock, 6 a shotgun, 9 an MP5.
class SupplyWorld : public WeaponWorld {
 protected:
  // The inventory comes first, because the lines after it write into its weapon slots. The player
  // and the notice are then created in one batch and linked to the camera rig, and a frame runs
  // before the test body begins.
  void SetUp() override {
    make_inventory(10, {0, 3, 6, 9}, 4, 6);
    weapon(0).melee_swing_delay = 0.25f;
    weapon(2).explosive = engine::TemplateRef(pickup_source->handle());
    // This stored count is a trap for the grenade test: the slot is not owned, so its 3 must not
    // be added to what the player picks up.
    weapon(2).ammo = 3;  // what the data of a grenade not yet owned holds
    weapon(2).max_ammo = 6;
    gun(3, 15, 10, 150);
    gun(6, 6, 20, 60);
    gun(9, 30, 200, 240);
    world.begin_batch();
    player = &world.create_object("Player");
    player->set_tag("Player");
    vitals = &player->add_component<fps::PlayerVitals>();
    world.find_with_tag("MainCamera")->get_component<fps::CameraRig>()->player_object = player->handle();
    engine::GameObject& line = world.create_object("Notice");
    text = &line.add_component<ui::Text>();
    line.add_component<PickupNotice>();
    world.end_batch();
    frame();
  }

  // Sets what an ammunition pickup works with: the clip size that its amount is multiplied by, the
  // present rounds, and the maximum that caps them.
  void gun(int slot, int clip, int ammo, int max_ammo) {
    weapon(slot).bullets_per_clip = clip;
    weapon(slot).ammo = ammo;
    weapon(slot).max_ammo = max_ammo;
  }

  // Lays out one supply with its fields set before the batch ends. The label also begins the HUD
  // line. The returned reference is good only until the supply is destroyed, so tests that look at
  // it after collection keep a handle instead.
  SupplyPickup& supply(Kind kind, float amount, std::vector<int> fits, const char* label) {
    world.begin_batch();
    engine::GameObject& object = world.create_object(label);
    object.set_tag("Usable");
    auto& pickup = object.add_component<SupplyPickup>();
    pickup.kind = kind;
    pickup.amount = amount;
    pickup.weaponNumbers = std::move(fits);
    pickup.label = label;
    pickup.pickupSound = pickup_clip;
    world.end_batch();
    return pickup;
  }

  engine::GameObject* player = nullptr;
  fps::PlayerVitals* vitals = nullptr;
  ui::Text* text = nullptr;
};

TEST_F(SupplyWorld, AmmunitionFillsEveryOwnedGunItFitsUpToItsMaximumAndGoes) {
  // The amount counts clips, not rounds. Slot 3 goes from 10 to 10 + 2 * 15 = 40. Slot 9 would go
  // from 200 to 260 but stops at 240. The HUD line adds up what was really given, 30 + 40 = 70.
  // Listed guns that the player does not own add nothing.
  SupplyPickup& ammo = supply(Kind::ammo, 2.0f, {3, 4, 5, 9, 10, 11}, "AMMO");
  const engine::ObjectHandle pickup = ammo.game_object().handle();
  EXPECT_TRUE(ammo.collect(true));
  EXPECT_EQ(weapon(3).ammo, 40);   // two clips of 15
  EXPECT_EQ(weapon(9).ammo, 240);  // 60 more would pass its maximum
  EXPECT_EQ(weapon(6).ammo, 20);   // the shotgun in hand takes other rounds
  EXPECT_EQ(text->text(), "AMMO +70");
  EXPECT_EQ(playing(pickup_clip), 1u);
  // The object is gone after the next frame, and its handle then tests false.
  frame();
  EXPECT_FALSE(pickup);
}

TEST_F(SupplyWorld, AmmunitionForNoGunThePlayerOwnsGoesToTheGunInHand) {
  // None of the listed guns is owned, so the rounds go to the shotgun in hand: 20 + 2 * 6 = 32.
  SupplyPickup& ammo = supply(Kind::ammo, 2.0f, {12, 13, 14}, "AMMO");
  EXPECT_TRUE(ammo.collect(false));
  EXPECT_EQ(weapon(6).ammo, 32);
  EXPECT_EQ(text->text(), "AMMO +12");
}

// A supply that can give nothing stays where it lies; only a use tells the player why.
struct NothingCase {
  const char* what;
  Kind kind;
  std::vector<int> fits;
  bool used;
  const char* line;
};

TEST_F(SupplyWorld, ASupplyThatCanGiveNothingStaysAndAUseSaysWhy) {
  weapon(3).ammo = weapon(3).max_ammo;
  weapon(9).ammo = weapon(9).max_ammo;
  weapon(2).owned = true;
  weapon(2).ammo = weapon(2).max_ammo;
  // In the first two rows slots 3 and 9 are owned but full, while the gun in hand still has room.
  // The supply stays all the same: the gun in hand is served only when the player owns none of the
  // fitting guns.
  const NothingCase cases[] = {
      {"rounds for full guns, used", Kind::ammo, {3, 9}, true, "AMMO FULL"},
      {"rounds for full guns, touched", Kind::ammo, {3, 9}, false, ""},
      {"first aid at full health", Kind::firstAid, {}, true, "HEALTH FULL"},
      {"food at full health, no hunger", Kind::food, {}, true, "HEALTH FULL"},
      {"a grenade with the pouch full", Kind::grenade, {2}, true, "GRENADES FULL"},
  };
  for (const NothingCase& c : cases) {
    // Emptied for each case, so that the expected empty line after a mere touch cannot be mixed up
    // with an earlier message.
    text->set_text({});
    SupplyPickup& pickup = supply(c.kind, 2.0f, c.fits, "SUPPLY");
    const engine::ObjectHandle lying = pickup.game_object().handle();
    EXPECT_FALSE(pickup.collect(c.used)) << c.what;
    EXPECT_EQ(text->text(), c.line) << c.what;
    frame();
    EXPECT_TRUE(lying) << c.what;
    // The refused supply would otherwise lie in the world through the following cases.
    world.destroy_now(*lying.get());
  }
  EXPECT_EQ(playing(pickup_clip), 0u);
}

struct HealCase {
  const char* what;
  Kind kind;
  float amount;
  float hit_points;
  bool meters_on;
  float hit_points_after;
  float hunger_after;
  float thirst_after;
  const char* line;
};

TEST_F(SupplyWorld, FirstAidHealsFoodAndDrinkHealALittleAndEaseTheirMeter) {
  // The line shows the health really gained: 50 points at 90 health stop at 100 and read +10. A
  // drink at full health is still taken because it eases thirst, and the line then has no number.
  // With the meters off, food heals but leaves hunger at 60.
  const HealCase cases[] = {
      {"first aid", Kind::firstAid, 50.0f, 30.0f, false, 80.0f, 60.0f, 60.0f, "SUPPLY +50"},
      {"first aid up to the maximum", Kind::firstAid, 50.0f, 90.0f, false, 100.0f, 60.0f, 60.0f,
       "SUPPLY +10"},
      {"food", Kind::food, 15.0f, 50.0f, true, 65.0f, 20.0f, 60.0f, "SUPPLY +15"},
      {"drink", Kind::drink, 10.0f, 50.0f, true, 60.0f, 60.0f, 10.0f, "SUPPLY +10"},
      {"a drink at full health for a thirsty player", Kind::drink, 10.0f, 100.0f, true, 100.0f, 60.0f, 10.0f,
       "SUPPLY"},
      {"food with the meters off", Kind::food, 15.0f, 50.0f, false, 65.0f, 60.0f, 60.0f, "SUPPLY +15"},
  };
  for (const HealCase& c : cases) {
    vitals->hit_points = c.hit_points;
    vitals->use_player_hunger = vitals->use_player_thirst = c.meters_on;
    vitals->hunger_points = vitals->thirst_points = 60.0f;
    SupplyPickup& pickup = supply(c.kind, c.amount, {}, "SUPPLY");
    // Both reliefs are set whatever the kind. Food may lower only hunger, 60 - 40 = 20, and drink
    // only thirst, 60 - 50 = 10.
    pickup.hungerRelief = 40.0f;
    pickup.thirstRelief = 50.0f;
    EXPECT_TRUE(pickup.collect(false)) << c.what;
    EXPECT_FLOAT_EQ(vitals->hit_points, c.hit_points_after) << c.what;
    EXPECT_FLOAT_EQ(vitals->hunger_points, c.hunger_after) << c.what;
    EXPECT_FLOAT_EQ(vitals->thirst_points, c.thirst_after) << c.what;
    EXPECT_EQ(text->text(), c.line) << c.what;
    frame();
  }
}

TEST_F(SupplyWorld, AGrenadeIsAddedAndAPlayerWithoutGrenadesGetsJustThatOneLeavingTheWeaponInHand) {
  EXPECT_TRUE(supply(Kind::grenade, 1.0f, {2}, "GRENADE").collect(false));
  EXPECT_TRUE(weapon(2).owned);
  // Exactly one, although the slot's data held 3 before it was owned.
  EXPECT_EQ(weapon(2).ammo, 1);
  EXPECT_EQ(text->text(), "GRENADE +1");
  // Waits longer than a weapon switch takes, so a switch set off by the pickup would have finished
  // and would show in current_slot.
  run(inventory->switch_time + 0.1f);
  EXPECT_EQ(inventory->current_slot, 6);

  EXPECT_TRUE(supply(Kind::grenade, 1.0f, {2}, "GRENADE").collect(false));
  EXPECT_EQ(weapon(2).ammo, 2);
}

TEST_F(SupplyWorld, ThePlayerTakesItByWalkingIntoItAndNothingElseDoes) {
  vitals->hit_points = 40.0f;
  SupplyPickup& medkit = supply(Kind::firstAid, 50.0f, {}, "FIRST AID");
  const engine::ObjectHandle pickup = medkit.game_object().handle();
  engine::GameObject& crate = world.create_object("Crate");
  engine::Contact contact;
  contact.object = crate.handle();
  // The crate touches the supply but is not the player, so nothing is given.
  medkit.on_trigger_enter(contact);
  EXPECT_FLOAT_EQ(vitals->hit_points, 40.0f);

  // With collecting on touch turned off, contact with the player gives nothing either.
  medkit.collectOnTouch = false;
  contact.object = player->handle();
  medkit.on_trigger_stay(contact);
  EXPECT_FLOAT_EQ(vitals->hit_points, 40.0f);

  medkit.collectOnTouch = true;
  // Staying in contact collects as well as entering does, so a supply that becomes collectable
  // under a standing player is taken.
  medkit.on_trigger_stay(contact);
  // The object still exists until the frame ends, so collect itself has to refuse a second time.
  // Health is 40 + 50 = 90; a second helping would bring it to the cap of 100.
  medkit.on_trigger_enter(contact);  // a second contact in the same step takes nothing more
  EXPECT_FLOAT_EQ(vitals->hit_points, 90.0f);
  frame();
  EXPECT_FALSE(pickup);
}

TEST_F(SupplyWorld, TheLineGoesAfterItsTimeAndADeadPlayerTakesNothing) {
  vitals->hit_points = 40.0f;
  // The use action's message, as the use ray sends it.
  world.send_message_upwards(supply(Kind::firstAid, 10.0f, {}, "FIRST AID").game_object(), "PickUpItem");
  EXPECT_FLOAT_EQ(vitals->hit_points, 50.0f);
  EXPECT_EQ(text->text(), "FIRST AID +10");
  // Long enough for the notice's display time to run out, after which the text is empty.
  run(1.6f);
  EXPECT_EQ(text->text(), "");

  // Far more damage than the 50 hit points left, so the player is dead for the rest of the test.
  vitals->apply_damage(1000.0f);
  SupplyPickup& late = supply(Kind::firstAid, 50.0f, {}, "FIRST AID");
  // Even a use, which normally explains a refusal, leaves the line empty for a dead player.
  EXPECT_FALSE(late.collect(true));
  EXPECT_EQ(text->text(), "");
}

}  // namespace
}  // namespace hm::game::testing
