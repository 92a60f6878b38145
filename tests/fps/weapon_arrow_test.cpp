// Bows: the draw adds damage, the arrow flies to the body part and hands it the player's arrow hit,
// then sticks in it; its hits bleed and spark like bullets'.

#include <gtest/gtest.h>

#include "fps/combat_fixture.h"
#include "platform/fps/arrow.h"
#include "support/impact_counter.h"

namespace hm::fps {
namespace {

using combat_testing::CombatWorld;
using combat_testing::RecordingPart;

// Follows arrows from launch to impact, first through a bow in the player's inventory and then by
// launching clones directly. The bow test holds and releases the mouse button for each draw
// length, then reads the hit recorded by the body part. Extra damage grows with the share of the
// draw time held and stops at a full draw: 1 s counts as 0.8 s and gives 70, while 0.4 s gives
// about 40 + 30 * 0.4 / 0.8 = 55, plus roughly a frame of extra draw.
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
  // One second covers both the flight to the part 10 units away and the 0.5 s reload that nocks
  // the next arrow.
  run(1.0f);

  ASSERT_EQ(part.hits.size(), 1u);
  const HitInfo& hit = part.hits.front();
  // The tolerance of 1.5 damage equals 0.04 s of draw, which absorbs frame timing.
  EXPECT_NEAR(hit.damage, GetParam().expected_damage, 1.5f);
  EXPECT_GT(hit.attack_direction.z, 0.99f);
  EXPECT_NEAR(hit.attacker_position.y, kEye.y, 1e-5f);
  EXPECT_TRUE(hit.is_player);
  EXPECT_FALSE(hit.is_explosion);
  // The hit names the arrow itself as attacker, not the bow, and that handle is how the test finds
  // the arrow in flight.
  engine::GameObject* arrow = hit.attacker.get();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->transform().parent().get(), &part.game_object()) << "stuck in the part";
  EXPECT_EQ(inventory.weapon_at(0)->ammo, 4) << "the next arrow is nocked from the reserve";
}

INSTANTIATE_TEST_SUITE_P(Draws, ArrowShot, ::testing::Values(DrawCase{1.0f, 70.0f}, DrawCase{0.4f, 55.6f}));

TEST_F(CombatWorld, ArrowsBleedFleshAndSparkOnWallsAsBulletsDo) {
  const testing_support::ImpactCounter impacts(world);
  engine::GameObject& source = world.create_template("Arrow");
  source.add_component<Arrow>();
  const auto shoot_at = [&](engine::Vec3 at) {
    engine::GameObject* arrow = world.clone(source, kEye, engine::Quat::identity());
    ASSERT_NE(arrow, nullptr);
    // At 40 units a second, the 0.5 s run below is time for 20 units, well past both targets.
    arrow->get_component<Arrow>()->launch((at - kEye).normalized() * 40.0f);
    run(0.5f);
  };
  make_part({0.0f, kEye.y, 6.0f});
  shoot_at({0.0f, kEye.y, 6.0f});
  EXPECT_EQ(impacts.blood(), 1u);
  EXPECT_EQ(impacts.sparks(), 0u);

  engine::GameObject& wall = world.create_object("Wall");
  // The wall stands 4 units to the side, so the part from the first shot is not in the second
  // arrow's path.
  wall.transform().set_position({4.0f, kEye.y, 6.0f});
  wall.add_component<physics::BoxCollider>();
  run(0.1f);
  shoot_at({4.0f, kEye.y, 6.0f});
  EXPECT_EQ(impacts.sparks(), 1u);
}

}  // namespace
}  // namespace hm::fps
