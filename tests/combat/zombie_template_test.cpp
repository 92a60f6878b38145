// The shipped zombie: every body part takes its share of the player's damage, each limb breaks off
// once into a loose piece that falls and goes, and a kill drops the reward and counts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "combat/DestroyPartsAfterTime.h"
#include "combat/RewardOnKill.h"
#include "combat/npc_fixture.h"
#include "inventory/InstantiatingObjects.h"
#include "platform/animation/animation_types.h"
#include "platform/engine/asset_cache.h"
#include "platform/engine/template_library.h"
#include "platform/navigation/navigation_types.h"
#include "progress/player_pref_level_controllers.h"
#include "support/require.h"

namespace hm::game {
namespace {

using BodyPart = LocationDamage::BodyPartTypeToBreak;

// Every test clones the shipped template afresh, reaches its parts by their path below the root
// and shoots them directly through ApplyDamage, with no weapon or aiming involved.
class ShippedZombie : public testing::NpcWorld {
 protected:
  ShippedZombie() {
    // The template names its components by type, so the animation and navigation types have to be
    // registered before it is loaded.
    engine::Registry& registry = engine::Registry::instance();
    animation::register_animation_types(registry);
    navigation::register_navigation_types(registry);
    engine::AssetCache::instance().set_root(engine::AssetCache::find_root(""));
  }

  engine::GameObject& clone_zombie(engine::Vec3 at) {
    std::string why;
    const engine::GameObject* source =
        engine::TemplateLibrary::current().load("templates/zombie_combat.json", why);
    EXPECT_NE(source, nullptr) << why;
    // A failed EXPECT only records the error and carries on, and ASSERT cannot be used in a
    // function that returns a reference. Aborting prevents the null pointer from being
    // dereferenced below.
    if (source == nullptr) std::abort();
    engine::GameObject& zombie = test::require(world.clone(*source, at, engine::Quat::identity()));
    test::component<fps::NpcBrain>(zombie).sight_range = 0.0f;  // stands still to be shot
    return zombie;
  }
  static LocationDamage& part(const engine::GameObject& zombie, const char* path) {
    engine::GameObject* object = zombie.transform().find(path);
    LocationDamage* damage = object != nullptr ? object->get_component<LocationDamage>() : nullptr;
    if (damage == nullptr) std::abort();
    return *damage;
  }
  static void shoot(LocationDamage& target, float damage) {
    const engine::Vec3 at = target.transform().position();
    // The shot flies along +z, so its origin is set 5 units back on z, in line with the part.
    target.ApplyDamage(damage, {0.0f, 0.0f, 1.0f}, at - engine::Vec3{0.0f, 0.0f, 5.0f}, {}, true, false);
  }
};

TEST_F(ShippedZombie, EveryBodyPartCarriesItsDamageAndEachLimbItsLoosePiece) {
  struct Expected {
    const char* path;
    float multiplier;
    BodyPart reaction;
    bool breaks;
  };
  // The torso reacts like the right hand but does not break, so the reaction and the breaking are
  // checked as separate settings.
  const Expected expected[] = {
      {"Model/Head", 3.0f, BodyPart::Head, false},
      {"Model/Torso", 1.0f, BodyPart::RightHand, false},
      {"Model/LeftHand", 0.6f, BodyPart::LeftHand, true},
      {"Model/RightHand", 0.6f, BodyPart::RightHand, true},
      {"Model/LeftLeg", 0.7f, BodyPart::LeftLeg, true},
      {"Model/RightLeg", 0.7f, BodyPart::RightLeg, true},
  };
  engine::GameObject& zombie = clone_zombie({0.0f, 0.0f, 6.0f});
  const auto* brain = zombie.get_component<fps::NpcBrain>();
  // The count catches a part that was added to the template but not to this table.
  EXPECT_EQ(zombie.get_components_in_children<LocationDamage>().size(), std::size(expected));
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.path);
    const LocationDamage& p = part(zombie, e.path);
    // A cloned part must point at the brain of its own copy; pointing at the template's would send
    // the damage to the wrong object.
    EXPECT_EQ(p.AIComponent.get(), brain) << "the clone's own brain";
    EXPECT_FLOAT_EQ(p.damageMultiplier, e.multiplier);
    EXPECT_EQ(p.OnHitBreakBodyPart, e.reaction);
    EXPECT_EQ(p.isBodyPartToBreak, e.breaks);
    // Only the head plays the head-shot clip; the kinds keep the same one.
    EXPECT_EQ(p.headShot.path(), std::string_view(e.path) == "Model/Head" ? "sounds/head_shot.wav" : "");
    const engine::GameObject* piece = p.PartToEnable.get();
    // Works in both directions: a limb that breaks must have a piece, and a part that does not
    // break must have none.
    ASSERT_EQ(piece != nullptr, e.breaks);
    if (!e.breaks) continue;
    EXPECT_EQ(p.PartToDisable.get(), &p.game_object()) << "the limb itself goes";
    EXPECT_FALSE(piece->active_self());
    // The piece starts as a child of the limb it replaces. A child of an inactive object is not
    // active either, so breaking the limb has to detach the piece as well as switch it on.
    EXPECT_TRUE(piece->transform().is_child_of(p.game_object()));
    EXPECT_FALSE(test::component<physics::Rigidbody>(*piece).is_kinematic);
    EXPECT_NE(piece->get_component<DestroyPartsAfterTime>(), nullptr);
  }
}

TEST_F(ShippedZombie, ALimbBreaksOnceIntoALoosePieceThatFallsAndIsRemoved) {
  engine::GameObject& zombie = clone_zombie({0.0f, 0.0f, 6.0f});
  frame();
  LocationDamage& hand = part(zombie, "Model/LeftHand");
  // Both values are taken before the shot: the handle to learn later whether the piece is gone,
  // the height to compare its fall with.
  const engine::ObjectHandle piece = hand.PartToEnable;
  const float height = piece.get()->transform().position().y;

  shoot(hand, 10.0f);
  EXPECT_FALSE(hand.game_object().active_self()) << "the limb is gone from the body";
  ASSERT_TRUE(piece);
  EXPECT_TRUE(piece.get()->active_in_hierarchy());
  EXPECT_FALSE(piece.get()->transform().parent()) << "the piece lies in the world, not on the zombie";
  // Clearing the flag is what keeps a second hit from breaking the same limb again.
  EXPECT_FALSE(hand.isBodyPartToBreak);

  run(1.0f);
  ASSERT_TRUE(piece);
  EXPECT_LT(piece.get()->transform().position().y, height) << "it falls";
  // Together with the second already run this makes 4.1, just past the piece's 4 seconds.
  run(3.1f);
  EXPECT_FALSE(piece) << "removed 4 seconds after it appeared";
  EXPECT_TRUE(test::component<fps::NpcBrain>(zombie).enabled()) << "0.6 x 10 leaves the zombie alive";
}

TEST_F(ShippedZombie, AKillDropsItsRewardThroughTheLevelsSpawnerAndCountsWhenTheBodyGoes) {
  world.begin_batch();
  engine::GameObject& coin = world.create_template("Coin");
  auto& spawner = world.create_object("Spawner").add_component<InstantiatingObjects>();
  spawner.Money = {engine::TemplateRef(coin.handle())};
  world.end_batch();
  engine::GameObject& zombie = clone_zombie({0.0f, 0.0f, 6.0f});
  // The reward looks for its spawner on the first frame, so the spawner has to exist before this
  // one runs.
  frame();

  // 34 is the smallest whole damage that kills through the head: 3 x 34 = 102, while 3 x 33 = 99
  // would leave one hit point.
  shoot(part(zombie, "Model/Head"), 34.0f);  // 3 x 34 takes all 100 hit points
  EXPECT_FALSE(test::component<fps::NpcBrain>(zombie).enabled());
  std::size_t coins = 0;
  for (const engine::GameObject* o : world.all_objects()) coins += o->name() == "Coin" ? 1 : 0;
  EXPECT_EQ(coins, 1u);
  // Death and the statistic are separate moments: the brain is already off, but the body still
  // lies there and nothing is counted yet.
  EXPECT_EQ(PlayerPrefLevelControllers::GetTotalKills(), 0);
  // Long enough for the body to be removed, which is when the kill is added.
  run(10.1f);
  EXPECT_EQ(PlayerPrefLevelControllers::GetTotalKills(), 1);
}

}  // namespace
}  // namespace hm::game
