// Body-part damage: the player's hits are scaled, push, break a limb once and start a hit reaction;
// other hits pass through unscaled; close killing head hits are head shots with their sound, the stored
// count and a chance of bullet time; parts without a brain drop the hit; living parts stop colliding with
// corpses.

#include <gtest/gtest.h>

#include <string>

#include "combat/EnableDisableHeadShot.h"
#include "combat/npc_fixture.h"
#include "level/PlayerReferences.h"
#include "platform/engine/clock.h"
#include "platform/fps/hit_receiver.h"
#include "platform/fps/npc_brain.h"
#include "platform/physics/box_collider.h"
#include "progress/player_pref_level_controllers.h"

namespace hm::game {
namespace {

using engine::Vec3;
using testing::NpcWorld;
using testing::TestNpc;
using BodyPart = LocationDamage::BodyPartTypeToBreak;

constexpr Vec3 kShotDirection{0.0f, 0.0f, 1.0f};
// Compared with the log as text, so a change to the component's warning has to be repeated here.
constexpr const char* kMissingBrain =
    "<color=red>LocationDamage:</color> NPC body part hit without reference to its main AI script component, "
    "please set reference in inspector.";

class BodyPartDamage : public NpcWorld {
 protected:
  // A shot from `distance` units in front of the part, along +Z.
  static void shoot(LocationDamage& part, float damage, float distance = 5.0f, bool is_explosion = false) {
    // The shooter's position is found by stepping back from the part against the shot: a part at z
    // = 6 and a distance of 5 put it at z = 1. The head-shot range is judged from this distance.
    const Vec3 at = part.transform().position();
    part.ApplyDamage(damage, kShotDirection, at - kShotDirection * distance, {}, true, is_explosion);
  }
};

TEST_F(BodyPartDamage, OnlyThePlayersDamageIsScaledAndOnlyItPushesBreaksAndStartsAReaction) {
  struct Case {
    const char* hit;
    float damage;
    bool is_player;
    bool is_explosion;
    float hit_points_left;
  };
  // From 200 hit points, the player's 40 is multiplied by 2.5 to 100 and leaves 100. The NPC's 40
  // and the blast's 27.5 are taken as they are and leave 160 and 172.5, although the part has the
  // same multiplier.
  const Case cases[] = {
      {"player shot", 40.0f, true, false, 100.0f},
      {"NPC ranged attack", 40.0f, false, false, 160.0f},
      {"grenade after fall-off", 27.5f, false, true, 172.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hit);
    const TestNpc npc = make_npc(200.0f, {0.0f, 0.0f, 6.0f}, [](LocationDamage& part) {
      part.damageMultiplier = 2.5f;
      part.isBodyPartToBreak = true;
    });
    npc.part->ApplyDamage(c.damage, c.is_player ? kShotDirection : Vec3::zero(), {0.0f, 1.6f, 0.0f}, {},
                          c.is_player, c.is_explosion);
    EXPECT_FLOAT_EQ(npc.damage->hit_points, c.hit_points_left);
    EXPECT_EQ(npc.brain->hit_reaction(), c.is_player);
    EXPECT_EQ(npc.part->isBodyPartToBreak, !c.is_player) << "only the player breaks limbs";
  }
}

TEST_F(BodyPartDamage, TheFrameworksHitsReachThePartAsItsArguments) {
  const TestNpc npc =
      make_npc(100.0f, {0.0f, 0.0f, 6.0f}, [](LocationDamage& part) { part.damageMultiplier = 2.0f; });
  // The framework knows a part only as a HitReceiver, so the hit goes through that interface and
  // must arrive with its fields in the right places. With a multiplier of 2, 15 damage takes 30 of
  // the 100 hit points, and 80 then takes more than the 70 left.
  fps::HitReceiver* receiver = fps::find_hit_receiver(npc.part->game_object());
  ASSERT_EQ(receiver, npc.part);
  EXPECT_TRUE(receiver->belongs_to_living_npc());
  receiver->receive_hit({15.0f, kShotDirection, {0.0f, 1.6f, 0.0f}, {}, true, false});
  EXPECT_FLOAT_EQ(npc.damage->hit_points, 70.0f);
  receiver->receive_hit({80.0f, kShotDirection, {0.0f, 1.6f, 0.0f}, {}, true, false});
  EXPECT_FALSE(receiver->belongs_to_living_npc()) << "a dead NPC's part takes no more player shots";
}

TEST_F(BodyPartDamage, APartWithoutABrainOrDamageReceiverWarnsAndDropsTheHit) {
  const TestNpc npc = make_npc(100.0f);
  // Two different gaps lead to the same warning: this part has no brain set at all, while the one
  // on "Mindless" has a brain whose object lacks a damage receiver. This one hangs on a healthy
  // NPC, to show that the hit does not find its way to that NPC by another route.
  LocationDamage& orphan = add_part(npc.brain->game_object(), {2.0f, 1.6f, 6.0f}, nullptr);
  engine::GameObject& mindless = world.create_object("Mindless");
  auto& brain_alone = mindless.add_component<fps::NpcBrain>();
  LocationDamage& unhurtable = add_part(mindless, {4.0f, 1.6f, 6.0f}, &brain_alone);

  for (LocationDamage* part : {&orphan, &unhurtable}) {
    // Cleared for each part, so that the size check below counts the lines of this one hit.
    engine::Log::clear_capture();
    EXPECT_TRUE(part->belongs_to_living_npc()) << "the shot reaches the part, which reports the fault";
    shoot(*part, 40.0f);
    EXPECT_TRUE(engine::Log::contains(kMissingBrain));
    EXPECT_EQ(engine::Log::captured().size(), 1u) << "one warning per hit, nothing else";
  }
  EXPECT_FLOAT_EQ(npc.damage->hit_points, 100.0f);
  EXPECT_FALSE(npc.brain->hit_reaction());
  EXPECT_FALSE(brain_alone.hit_reaction());
}

TEST_F(BodyPartDamage, AMarkedPartBreaksOffAtTheFirstPlayerHitOnly) {
  engine::GameObject* loose_limb = nullptr;
  engine::GameObject* drawn_limb = nullptr;
  const TestNpc npc = make_npc(500.0f, {0.0f, 0.0f, 6.0f}, [&](LocationDamage& part) {
    loose_limb = &world.create_object("LooseArm", &part.game_object());
    loose_limb->set_active(false);
    // Without gravity the only thing that can move the limb is the push of the shot, and it is the
    // push that is measured below.
    loose_limb->add_component<physics::Rigidbody>().use_gravity = false;
    drawn_limb = &world.create_object("DrawnArm", &part.game_object());
    part.isBodyPartToBreak = true;
    part.PartToEnable = loose_limb;
    part.PartToDisable = drawn_limb;
  });
  frame();

  shoot(*npc.part, 10.0f);
  EXPECT_TRUE(loose_limb->active_self());
  EXPECT_FALSE(loose_limb->transform().parent()) << "the limb falls free of the NPC";
  EXPECT_FALSE(drawn_limb->active_self());
  EXPECT_FALSE(npc.part->isBodyPartToBreak);
  // A force of 2.75 for 0.02 seconds on 1 kg gives a speed of 0.055 along the shot.
  world.step(0.02f);
  // The shot direction times damageForce, as a force over one 0.02 s step on 1 kg.
  EXPECT_NEAR(loose_limb->get_component<physics::Rigidbody>()->velocity().z, 2.75f * 0.02f, 1e-4f);

  // Shown again by hand, so that a second break would be visible as the limb being hidden once
  // more. With 500 hit points the NPC survives both shots.
  drawn_limb->set_active(true);
  shoot(*npc.part, 10.0f);
  EXPECT_TRUE(drawn_limb->active_self()) << "a broken part breaks nothing more";
  EXPECT_TRUE(npc.brain->hit_reaction()) << "later hits still start reactions";
}

TEST_F(BodyPartDamage, APlayerHitStopsTheNpcAndPlaysThePartsReaction) {
  struct Case {
    BodyPart part;
    int anim_state;  // the head writes none: the brain's own idle state stays
    bool leg_breaked;
  };
  // A hand and a leg on the same side share their AnimState, 6 for left and 5 for right; only
  // LegBreaked tells them apart.
  const Case cases[] = {
      {BodyPart::LeftHand, 6, false}, {BodyPart::RightHand, 5, false}, {BodyPart::LeftLeg, 6, true},
      {BodyPart::RightLeg, 5, true},  {BodyPart::Head, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.part));
    const TestNpc npc =
        make_npc(500.0f, {0.0f, 0.0f, 6.0f}, [&](LocationDamage& part) { part.OnHitBreakBodyPart = c.part; });
    frame();
    // The NPC is given a speed first, so that the 0 found after the shot is the work of the hit
    // and not a starting value.
    npc.brain->set_speed(3.5f);
    auto* agent = npc.brain->game_object().get_component<navigation::NavMeshAgent>();

    shoot(*npc.part, 10.0f);
    EXPECT_TRUE(npc.brain->hit_reaction());
    EXPECT_FLOAT_EQ(npc.brain->current_speed, 0.0f);
    EXPECT_TRUE(agent->is_stopped());
    EXPECT_EQ(npc.animator->get_integer("AnimState"), c.anim_state);
    EXPECT_EQ(npc.animator->get_bool("LegBreaked"), c.leg_breaked);
  }
}

TEST_F(BodyPartDamage, EachPlayerHitEndsItsReactionTwoSecondsLaterCountedFromTheFirstHit) {
  const TestNpc npc = make_npc(500.0f);
  frame();
  const double first_hit = world.clock().time_precise();
  // The hits land at 0, 0.5 and 1 second and the loop ends at 1.5. The checks then fall at 1.9 and
  // 2.05 seconds, on either side of the end of the first hit's two seconds; a reaction restarted
  // by each hit would last until 3.
  for (int hit = 0; hit < 3; ++hit) {
    shoot(*npc.part, 10.0f);
    run(0.5f);
  }
  run(1.9f - 1.5f);
  EXPECT_TRUE(npc.brain->hit_reaction()) << world.clock().time_precise() - first_hit;
  run(0.15f);
  EXPECT_FALSE(npc.brain->hit_reaction()) << "not pushed back by the later hits";
  // This second runs past 2.5 and 3, when the two later hits come to their own ends, and the
  // reaction must still be off.
  run(1.0f);
  EXPECT_FALSE(npc.brain->hit_reaction());
}

class HeadShot : public BodyPartDamage {
 protected:
  // A head with the head-shot clip on an NPC of 100 hit points; a 2.5 multiplier makes 40 damage
  // exactly lethal.
  TestNpc make_head(float slo_mo_chance = 0.0f) {
    return make_npc(100.0f, {0.0f, 0.0f, 6.0f}, [&](LocationDamage& part) {
      part.damageMultiplier = 2.5f;
      part.OnHitBreakBodyPart = BodyPart::Head;
      part.headShot = clip;
      part.sloMoKillChance = slo_mo_chance;
    });
  }

  // Shared by all heads of one test, so sounds_of counts their head shots together. It matches by
  // pointer, which keeps other clips out.
  audio::ClipAsset clip = make_clip();
};

TEST_F(HeadShot, OnlyAKillingNonExplosiveHitFromCloserThanFifteenUnitsIsAHeadShot) {
  struct Case {
    const char* hit;
    float damage;
    float distance;
    bool is_explosion;
    bool head_shot;
  };
  // Damage of 40 becomes 100 and leaves exactly 0, which counts as a kill; 39 becomes 97.5 and
  // leaves 2.5. The pair at 14.9 and 15 shows that the limit itself is already too far.
  const Case cases[] = {
      {"lethal to exactly 0 from 14.9", 40.0f, 14.9f, false, true},
      {"lethal from 15", 40.0f, 15.0f, false, false},
      {"lethal blast from 5", 40.0f, 5.0f, true, false},
      {"not lethal from 5", 39.0f, 5.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hit);
    const TestNpc npc = make_head();
    // The world and the preference store live through all the cases, so each one is judged by the
    // difference it makes and not by the totals.
    const std::size_t before = sounds_of(clip).size();
    const int stored_before = PlayerPrefLevelControllers::GetHeadShots();
    shoot(*npc.part, c.damage, c.distance, c.is_explosion);
    EXPECT_EQ(sounds_of(clip).size() - before, c.head_shot ? 1u : 0u);
    EXPECT_EQ(npc.part->headShotState, c.head_shot);
    EXPECT_EQ(PlayerPrefLevelControllers::GetHeadShots() - stored_before, c.head_shot ? 1 : 0)
        << "the stored head-shot count";
  }
}

TEST_F(HeadShot, TheSoundPlaysFlatAndLoudAtTheHeadOncePerEnable) {
  const TestNpc npc = make_head();
  shoot(*npc.part, 40.0f);
  // ApplyDamage is called directly, so the second shot reaches the part although the NPC is dead;
  // headShotState is what must keep it from scoring twice.
  shoot(*npc.part, 40.0f);
  const std::vector<const audio::AudioSource*> sounds = sounds_of(clip);
  ASSERT_EQ(sounds.size(), 1u) << "a second lethal hit plays nothing more";
  EXPECT_EQ(PlayerPrefLevelControllers::GetHeadShots(), 1) << "and counts nothing more";
  EXPECT_FLOAT_EQ(sounds[0]->volume, 0.6f);
  // A blend of 0 makes the sound plain 2D, so the player's distance does not make it quieter even
  // though its source sits at the head.
  EXPECT_FLOAT_EQ(sounds[0]->spatial_blend, 0.0f);
  EXPECT_FLOAT_EQ(sounds[0]->pitch, 1.0f);
  EXPECT_FLOAT_EQ(sounds[0]->min_distance, 1.0f);
  EXPECT_FLOAT_EQ(sounds[0]->max_distance, 500.0f);
  EXPECT_EQ(sounds[0]->transform().position(), npc.part->transform().position());

  npc.part->sloMoKillChance = 3.0f;
  // Switching the part off and on clears headShotState and brings the chance into the range 0 to
  // 1: 3 becomes 1 here, and -0.5 becomes 0 below.
  npc.part->set_enabled(false);
  npc.part->set_enabled(true);
  EXPECT_FALSE(npc.part->headShotState) << "a re-enabled part can score again";
  EXPECT_FLOAT_EQ(npc.part->sloMoKillChance, 1.0f);
  npc.part->sloMoKillChance = -0.5f;
  npc.part->set_enabled(false);
  npc.part->set_enabled(true);
  EXPECT_FLOAT_EQ(npc.part->sloMoKillChance, 0.0f);
}

TEST_F(HeadShot, ACertainChanceStartsThePlayersBulletTimeAndNoChanceOnlyPlaysTheSound) {
  fps::PlayerVitals& vitals = make_player();
  // Chances of 1 and 0 take the luck out of the draw, so both outcomes can be tested without a
  // fixed seed.
  const TestNpc lucky = make_head(1.0f);
  const TestNpc unlucky = make_head(0.0f);
  frame();

  // The unlucky head has to go first: once the lucky one has started bullet time, its absence
  // could not be checked any more.
  shoot(*unlucky.part, 40.0f);
  EXPECT_EQ(sounds_of(clip).size(), 1u);
  EXPECT_FALSE(vitals.bullet_time_active());

  shoot(*lucky.part, 40.0f);
  EXPECT_EQ(sounds_of(clip).size(), 2u);
  EXPECT_TRUE(vitals.bullet_time_active());
  EXPECT_FLOAT_EQ(world.clock().time_scale(), vitals.bullet_time_scale);
}

TEST_F(HeadShot, TheHudsHeadShotTextShowsForTwoSecondsFromTheLatestHeadShot) {
  world.begin_batch();
  engine::GameObject& text = world.create_object("HeadShotText");
  text.add_component<EnableDisableHeadShot>();
  // Hidden before the batch ends, so the text starts out hidden and its own countdown has not
  // begun.
  text.set_active(false);
  world.create_object("References").add_component<PlayerReferences>().HeadShotImage = {text.handle()};
  world.end_batch();
  const TestNpc first = make_head();
  const TestNpc second = make_head();
  const TestNpc missed = make_head();
  frame();

  // The far kill comes while the text is still hidden; after a real head shot it would be visible
  // anyway and the check would prove nothing.
  shoot(*missed.part, 40.0f, 20.0f);
  EXPECT_FALSE(text.active_self()) << "a kill from afar is no head shot";
  shoot(*first.part, 40.0f);
  EXPECT_TRUE(text.active_self());
  for (int i = 0; i < 90; ++i) frame();  // 1.5 s
  // The second head shot comes at 1.5 seconds, while the text is showing. At 3 seconds the first
  // one's time is long over, so the text can only be up because of the second; 40 more frames
  // bring it to about 2.17 seconds after that shot, past its end.
  shoot(*second.part, 40.0f);
  for (int i = 0; i < 90; ++i) frame();
  EXPECT_TRUE(text.active_self()) << "the second head shot gave it two seconds of its own";
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_FALSE(text.active_self());
}

TEST_F(BodyPartDamage, ALivingPartStopsCollidingWithADeadNpcsPart) {
  // Two NPCs side by side; the one on the left is dead, so its parts are loose bodies under gravity.
  const TestNpc living = make_npc(100.0f, {0.0f, 0.0f, 6.0f});
  // Raised by 1.2, so its part is centred at 2.8 and its underside at 2.3, just above the living
  // part's top at 2.1. Only ignored contact lets it fall from there.
  const TestNpc dead = make_npc(100.0f, {0.0f, 1.2f, 6.0f});
  // A plain box above another part of the living NPC, as a control: it lands and stays on top.
  world.begin_batch();
  LocationDamage& second = add_part(living.brain->game_object(), {3.0f, 1.6f, 6.0f}, living.brain);
  engine::GameObject& crate = world.create_object("Crate");
  // The same 0.2 gap as between the two NPCs' parts, so the crate and the corpse differ only in
  // what they are.
  crate.transform().set_position({3.0f, 2.8f, 6.0f});
  crate.add_component<physics::Rigidbody>();
  crate.add_component<physics::BoxCollider>();
  world.end_batch();
  frame();
  // Dealt to the damage receiver itself and not through a body part, so no multiplier, push or hit
  // reaction is involved in this death.
  dead.damage->ApplyDamage(100.0f);
  ASSERT_FALSE(dead.brain->enabled());

  run(1.5f);
  // The corpse's top must end below 2.1, so its centre has to drop from 2.8 to under 1.6, which
  // contact would prevent. The crate, stopped by the second part, rests about 1 unit above that
  // part's centre, and the limit of 0.9 leaves room for it to settle.
  const float living_top = living.part->transform().position().y + 0.5f;
  EXPECT_LT(dead.part->transform().position().y + 0.5f, living_top) << "the corpse's part fell through";
  EXPECT_GT(crate.transform().position().y, second.transform().position().y + 0.9f)
      << "the crate rests on top";
}

}  // namespace
}  // namespace hm::game
