// Grenades and mines: what a blast hands to the body parts in its radius, the player's share, and the
// grenade's fuse.

#include <gtest/gtest.h>

#include "fps/combat_fixture.h"
#include "platform/fps/blast.h"
#include "platform/fps/explosive.h"
#include "platform/physics/sphere_collider.h"

namespace hm::fps {
namespace {

using combat_testing::CombatWorld;
using combat_testing::RecordingPart;

// Sets off blasts directly with detonate, and once through a thrown grenade whose fuse runs out,
// then checks who was hurt and by how much. Body parts record a full HitInfo, while the player
// object adds up the damage sent to it. With falloff, damage drops linearly from the centre to
// zero at the radius; without it, each target in reach takes the full amount.
class WeaponBlast : public CombatWorld {};

struct BlastCase {
  const char* name;
  bool falls_off;
  bool names_attacker;
  float expected_near_damage;  // for the part 2 units from a 100-damage, 4-unit blast
};

class BlastKinds : public WeaponBlast, public ::testing::WithParamInterface<BlastCase> {};

// The near part is 2 units away in a 4-unit blast, so falloff gives 100 * (1 - 2 / 4) = 50 and no
// falloff gives 100. The far part, 6 units away, is beyond the radius.
TEST_P(BlastKinds, PartsInTheRadiusGetTheExplosionHitOnceAndPartsOutsideNone) {
  engine::GameObject& bomb = world.create_object("Bomb");
  const engine::Vec3 center{20.0f, 0.5f, 20.0f};
  RecordingPart& near_part = make_part(center + engine::Vec3{2.0f, 0.0f, 0.0f});
  RecordingPart& far_part = make_part(center + engine::Vec3{0.0f, 0.0f, 6.0f});
  run(kFrame);

  Blast blast{center, 4.0f, 100.0f, GetParam().falls_off, 500.0f, 1.0f, {}};
  // Without a source the handle stays empty, and the hit must then carry an empty attacker.
  if (GetParam().names_attacker) blast.source = bomb.handle();
  detonate(blast);

  ASSERT_EQ(near_part.hits.size(), 1u);
  const HitInfo& hit = near_part.hits.front();
  EXPECT_NEAR(hit.damage, GetParam().expected_near_damage, 0.5f);
  // A blast has no single line of attack, so the direction is zero and receivers have the centre
  // to work from.
  EXPECT_EQ(hit.attack_direction, engine::Vec3::zero());
  EXPECT_EQ(hit.attacker_position, center);
  EXPECT_EQ(hit.attacker, GetParam().names_attacker ? bomb.handle() : engine::ObjectHandle{});
  EXPECT_FALSE(hit.is_player);
  EXPECT_TRUE(hit.is_explosion);
  EXPECT_TRUE(far_part.hits.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, BlastKinds,
                         ::testing::Values(BlastCase{"grenade", true, true, 50.0f},
                                           BlastCase{"mine", false, false, 100.0f}),
                         [](const auto& blast_case) { return std::string(blast_case.param.name); });

TEST_F(WeaponBlast, PlayerInTheRadiusIsSentItsDamageByName) {
  auto& player = make_player({1.0f, 0.0f, 0.0f});
  detonate({{0.0f, 1.0f, 0.0f}, 4.0f, 80.0f, true, 0.0f, 0.0f, {}});
  // 60 is 80 * (1 - 1 / 4), a distance of 1 unit. That is the sideways gap at the blast's height,
  // not the 1.41 units to the player's origin.
  EXPECT_NEAR(player.damage_taken, 60.0f, 0.5f);
  detonate({{0.0f, 1.0f, 9.0f}, 4.0f, 80.0f, true, 0.0f, 0.0f, {}});
  EXPECT_NEAR(player.damage_taken, 60.0f, 0.5f) << "out of reach";
}

TEST_F(WeaponBlast, ThrownGrenadeBlowsUpAfterItsFuseAndGoesAway) {
  engine::GameObject& source = world.create_template("Grenade");
  source.add_component<physics::Rigidbody>();
  source.add_component<physics::SphereCollider>().radius = 0.1f;
  auto& fuse = source.add_component<Explosive>();
  fuse.fuse_time = 1.0f;
  fuse.radius = 3.0f;
  WeaponInventory& inventory = make_inventory(1, [&](WeaponState& weapon, int) {
    weapon.owned = true;
    weapon.explosive = engine::TemplateRef(source.handle());
    weapon.ammo = 2;
    weapon.throw_speed = 0.0f;  // dropped at the feet, so it rests within reach of the part
  });
  world.begin_batch();
  engine::GameObject& floor = world.create_object("Floor");
  // Centred at -0.5 and 1 unit high, the floor has its top at y = 0.
  floor.transform().set_position({0.0f, -0.5f, 0.0f});
  floor.add_component<physics::BoxCollider>().size = {20.0f, 1.0f, 20.0f};
  world.end_batch();
  RecordingPart& part = make_part({0.0f, kEye.y, 2.0f});
  run(kFrame);

  script->press(input::Key::g);
  run(0.5f);
  EXPECT_EQ(inventory.weapon_at(0)->ammo, 1);
  engine::GameObject* thrown = world.find("Grenade");
  ASSERT_NE(thrown, nullptr);
  // The handle is taken while the grenade still exists, because the raw pointer must not be used
  // after the blast. The handle can still be compared with the hit's attacker once the object is
  // gone.
  const engine::ObjectHandle grenade = thrown->handle();
  EXPECT_TRUE(part.hits.empty());
  // Together with the 0.5 s above this makes 1.1 s, just past the 1 s fuse.
  run(0.6f);
  EXPECT_EQ(part.hits.size(), 1u);
  EXPECT_EQ(part.hits.front().attacker, grenade);
  EXPECT_FALSE(grenade) << "the grenade removes itself";
}

}  // namespace
}  // namespace hm::fps
