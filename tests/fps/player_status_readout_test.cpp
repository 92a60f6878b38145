// The HUD's health and rounds: what each kind of weapon shows, the health number and bar as damage
// comes in, and the tint at low health.

#include "platform/fps/player_status_readout.h"

#include <gtest/gtest.h>

#include "fps/combat_fixture.h"
#include "platform/fps/player_vitals.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace hm::fps {
namespace {

class PlayerStatusReadoutTest : public combat_testing::CombatWorld {
 protected:
  // Fists, a gun with 12 in the clip and 36 in reserve, and three grenades, all owned; a player
  // with full health; a readout with a bar and both texts.
  void build() {
    grenade_template = &world.create_template("Grenade");
    inventory = &make_inventory(3, [&](WeaponState& weapon, int i) {
      weapon.owned = true;
      if (i == 0) weapon.melee_swing_delay = 0.2f;
      if (i == 1) {
        weapon.bullets_left = 12;
        weapon.ammo = 36;
      }
      if (i == 2) {
        weapon.explosive = engine::TemplateRef(grenade_template->handle());
        weapon.ammo = 3;
      }
    });
    inventory->current_slot = 1;
    vitals = &world.create_object("Player").add_component<PlayerVitals>();
    engine::GameObject& hud = world.create_object("Status");
    readout = &hud.add_component<PlayerStatusReadout>();
    bar = &world.create_object("Bar", &hud).add_component<ui::Slider>();
    health = &world.create_object("Health", &hud).add_component<ui::Text>();
    ammo = &world.create_object("Ammo", &hud).add_component<ui::Text>();
    readout->health_bar = bar;
    readout->health_text = health;
    readout->ammo_text = ammo;
    readout->vitals = vitals;
    run(kFrame);
  }

  engine::GameObject* grenade_template = nullptr;
  WeaponInventory* inventory = nullptr;
  PlayerVitals* vitals = nullptr;
  PlayerStatusReadout* readout = nullptr;
  ui::Slider* bar = nullptr;
  ui::Text* health = nullptr;
  ui::Text* ammo = nullptr;
};

TEST_F(PlayerStatusReadoutTest, EachKindOfWeaponShowsItsRounds) {
  build();
  EXPECT_EQ(ammo->text(), "12 / 36");
  inventory->weapon_at(1)->bullets_left = 11;
  run(kFrame);
  EXPECT_EQ(ammo->text(), "11 / 36") << "a shot";

  struct Case {
    int slot;
    const char* shown;
  };
  for (const Case c : {Case{2, "3"}, Case{0, ""}, Case{1, "11 / 36"}}) {
    inventory->current_slot = c.slot;
    run(kFrame);
    EXPECT_EQ(ammo->text(), c.shown) << "slot " << c.slot;
  }
}

TEST_F(PlayerStatusReadoutTest, HealthFollowsDamageAndIsTintedWhenLow) {
  build();
  EXPECT_EQ(health->text(), "100");
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);

  vitals->apply_damage(10.5f);
  run(kFrame);
  EXPECT_EQ(health->text(), "89") << "a part of a point lost still shows";
  EXPECT_NEAR(bar->value(), 0.895f, 1e-4f);
  EXPECT_EQ(health->color, readout->health_color);

  vitals->apply_damage(69.5f);
  run(kFrame);
  EXPECT_EQ(health->text(), "20");
  EXPECT_EQ(health->color, readout->low_health_color);

  vitals->heal(30.0f);
  run(kFrame);
  EXPECT_EQ(health->text(), "50");
  EXPECT_EQ(health->color, readout->health_color);
}

}  // namespace
}  // namespace hm::fps
