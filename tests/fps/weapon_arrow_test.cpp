// Bows: the draw adds damage, the arrow flies to the body part and hands it the player's arrow hit,
// then sticks in it.

#include <gtest/gtest.h>

#include "fps/combat_fixture.h"
#include "platform/fps/arrow.h"

namespace hm::fps {
namespace {

using combat_testing::CombatWorld;
using combat_testing::RecordingPart;

struct DrawCase {
  float held_seconds;
  float expected_damage;  // an arrow of 40 plus up to 30 for a full draw of 0.8 s
};

class ArrowShot : public CombatWorld, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(ArrowShot, LoosedArrowHandsTheBodyPartItsDamagePlusTheDrawAndSticksInIt) {
  engine::GameObject& source = world.create_template("Arrow");
  source.add_component<Arrow>().damage = 40.0f;
  WeaponInventory& inventory = make_inventory(1, [&](WeaponState& bow, int) {
    bow.owned = true;
    bow.projectile = engine::TemplateRef(source.handle());
    bow.draw_time = 0.8f;
    bow.draw_damage = 30.0f;
    bow.bullets_per_clip = 1;
    bow.bullets_left = 1;
    bow.ammo = 5;
    bow.reload_time = 0.5f;
  });
  RecordingPart& part = make_part({0.0f, kEye.y, 10.0f});

  script->press(input::MouseButton::left);
  run(GetParam().held_seconds);
  EXPECT_TRUE(inventory.weapon_at(0)->is_drawing());
  EXPECT_TRUE(part.hits.empty());
  script->release(input::MouseButton::left);
  run(1.0f);

  ASSERT_EQ(part.hits.size(), 1u);
  const HitInfo& hit = part.hits.front();
  EXPECT_NEAR(hit.damage, GetParam().expected_damage, 1.5f);
  EXPECT_GT(hit.attack_direction.z, 0.99f);
  EXPECT_NEAR(hit.attacker_position.y, kEye.y, 1e-5f);
  EXPECT_TRUE(hit.is_player);
  EXPECT_FALSE(hit.is_explosion);
  engine::GameObject* arrow = hit.attacker.get();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->transform().parent().get(), &part.game_object()) << "stuck in the part";
  EXPECT_EQ(inventory.weapon_at(0)->ammo, 4) << "the next arrow is nocked from the reserve";
}

INSTANTIATE_TEST_SUITE_P(Draws, ArrowShot, ::testing::Values(DrawCase{1.0f, 70.0f}, DrawCase{0.4f, 55.6f}));

}  // namespace
}  // namespace hm::fps
