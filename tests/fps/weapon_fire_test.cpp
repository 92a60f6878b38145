// Player weapons: what a shot hands to the body part it hits, fire modes and rates, reload, auto-shoot,
// melee swings.

#include <gtest/gtest.h>

#include "fps/combat_fixture.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_chooser.h"
#include "platform/input/key.h"
#include "platform/particles/impact_effects.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/particles_types.h"
#include "platform/ui/image.h"
#include "support/impact_counter.h"
#include "support/require.h"

namespace hm::fps {
namespace {

using combat_testing::CombatWorld;
using combat_testing::RecordingHud;
using combat_testing::RecordingPart;
using input::MouseButton;

// Fires weapons built by CombatWorld at recording body parts placed straight ahead at eye height,
// and checks what arrives and what the weapon does meanwhile. Input is scripted, and the world
// advances by run, so shot counts follow from the fire rate and the simulated seconds. Most tests
// set up the gun, then the target, then hold the trigger; the auto-shoot tests leave it alone and
// watch a recording HUD. Later tests look at the effects of a shot: sounds, muzzle flash, blood,
// sparks and view animation.
class WeaponFire : public CombatWorld {
 protected:
  // The extra frame after the release lets the weapon see the button up, so that a following call
  // counts as a new press.
  void hold_fire(float seconds) {
    script->press(MouseButton::left);
    run(seconds);
    script->release(MouseButton::left);
    run(kFrame);
  }
};

TEST_F(WeaponFire, ShotAtABodyPartReachesItsReceiverWithThePlayerHitArguments) {
  WeaponState& gun = make_gun(WeaponState::FireMode::semi_automatic, 5.0f);
  gun.damage = 40.0f;
  RecordingPart& part = make_part({0.0f, kEye.y, 6.0f});
  hold_fire(0.1f);

  ASSERT_EQ(part.hits.size(), 1u);
  const HitInfo& hit = part.hits.front();
  EXPECT_FLOAT_EQ(hit.damage, 40.0f);
  EXPECT_NEAR(hit.attack_direction.z, 1.0f, 1e-5f);
  EXPECT_NEAR(hit.attacker_position.y, kEye.y, 1e-5f);
  EXPECT_EQ(hit.attacker, gun.game_object().handle());
  EXPECT_TRUE(hit.is_player);
  EXPECT_FALSE(hit.is_explosion);
  EXPECT_EQ(gun.bullets_left, 29);
  // A landed hit also stamps the inventory that holds the gun.
  EXPECT_GE(hm::test::require(gun.game_object().get_component_in_parent<WeaponInventory>()).last_hit_time(),
            0.0f);
}

// Nothing here wounds the NPC: switching off its brain is what makes the shot treat it as dead and
// hold back the hit.
TEST_F(WeaponFire, ShotAtADeadNpcsPartDeliversNoHit) {
  make_gun(WeaponState::FireMode::semi_automatic, 5.0f);
  NpcDamage& npc = make_npc({0.0f, 0.0f, 6.0f}, 10.0f);
  auto* part = npc.game_object().get_component_in_children<RecordingPart>();
  npc.game_object().get_component<NpcBrain>()->set_enabled(false);
  hold_fire(0.1f);
  EXPECT_TRUE(part->hits.empty());
}

struct HoldCase {
  WeaponState::FireMode mode;
  int expected_shots;  // over one second of held trigger at 4 shots per second
};

class FireModes : public WeaponFire, public ::testing::WithParamInterface<HoldCase> {};

// At 4 shots a second an automatic fires at 0, 0.25, 0.5 and 0.75 s. A burst stops after its 3
// shots and a semi-automatic after 1, although the trigger stays down.
TEST_P(FireModes, HeldTriggerFiresAsTheModeAllows) {
  WeaponState& gun = make_gun(GetParam().mode, 4.0f);
  gun.burst_shots = 3;
  RecordingPart& part = make_part({0.0f, kEye.y, 6.0f});
  hold_fire(1.0f);
  EXPECT_EQ(static_cast<int>(part.hits.size()), GetParam().expected_shots);
  // Each shot costs one of the 30 rounds, so the count in the clip must agree with the hits that
  // landed.
  EXPECT_EQ(gun.bullets_left, 30 - GetParam().expected_shots);
}

INSTANTIATE_TEST_SUITE_P(Modes, FireModes,
                         ::testing::Values(HoldCase{WeaponState::FireMode::semi_automatic, 1},
                                           HoldCase{WeaponState::FireMode::burst, 3},
                                           HoldCase{WeaponState::FireMode::automatic, 4}));

TEST_F(WeaponFire, AutomaticWeaponEmptiesItsClipAtItsRateThenReloadsFromTheReserve) {
  WeaponState& gun = make_gun(WeaponState::FireMode::automatic, 10.0f);
  gun.bullets_per_clip = 5;
  gun.bullets_left = 5;
  gun.ammo = 7;
  gun.reload_time = 1.0f;
  RecordingPart& part = make_part({0.0f, kEye.y, 6.0f});

  script->press(MouseButton::left);
  run(0.45f);  // shots at 0, 0.1, 0.2, 0.3 and 0.4 s
  EXPECT_EQ(part.hits.size(), 5u);
  EXPECT_EQ(gun.bullets_left, 0);
  // Firing the last round starts the reload without a key press.
  EXPECT_TRUE(gun.is_reloading());
  run(0.5f);
  EXPECT_EQ(part.hits.size(), 5u) << "no shots while reloading";
  run(0.6f);  // the reload ends 1 s after the last shot, and firing goes on
  EXPECT_FALSE(gun.is_reloading());
  // The refill takes 5 of the 7 rounds in reserve. By now 1.55 s have passed, and the reload ended
  // at about 1.4 s, so the held trigger has already fired from the new clip.
  EXPECT_EQ(gun.ammo, 2);
  EXPECT_GT(part.hits.size(), 5u);
}

TEST_F(WeaponFire, EmptyWeaponWithNoReserveNeitherFiresNorReloads) {
  WeaponState& gun = make_gun(WeaponState::FireMode::automatic, 10.0f);
  gun.bullets_left = 0;
  gun.ammo = 0;
  RecordingPart& part = make_part({0.0f, kEye.y, 6.0f});
  // The trigger is held for half a second, time for five shots at this rate, so neither a late
  // shot nor an automatic reload can go unnoticed.
  hold_fire(0.5f);
  EXPECT_TRUE(part.hits.empty());
  EXPECT_FALSE(gun.is_reloading());
}

TEST_F(WeaponFire, ReloadKeyMovesOnlyWhatTheClipLacks) {
  WeaponState& gun = make_gun(WeaponState::FireMode::semi_automatic, 5.0f);
  gun.bullets_left = 26;
  gun.ammo = 10;
  gun.reload_time = 0.5f;
  script->press(input::Key::r);
  run(0.6f);
  // The clip lacks 4 of its 30 rounds, so 4 leave the reserve of 10 and 6 remain.
  EXPECT_EQ(gun.bullets_left, 30);
  EXPECT_EQ(gun.ammo, 6);
}

// No button is pressed. Under auto-shoot even a semi-automatic gun repeats at its rate, so one
// second at 4 a second gives shots at 0, 0.25, 0.5 and 0.75 s.
TEST_F(WeaponFire, AutoShootFiresAtFleshUnderTheCrosshairAtItsRateAndTintsTheCrosshair) {
  WeaponState& gun = make_gun(WeaponState::FireMode::semi_automatic, 4.0f);
  gun.auto_shoot = true;
  engine::GameObject& hud_object = world.create_object("Crosshair");
  auto& crosshair = hud_object.add_component<ui::Image>();
  gun.crosshair = &crosshair;
  static RecordingHud hud;
  // The recorder is static so that the hook can reach it without a capture. It therefore outlives
  // a test run and has to be reset here, or old counts would carry over.
  hud = RecordingHud{};
  game_hooks().hud = [] { return static_cast<HudHook*>(&hud); };
  RecordingPart& part = make_part({0.0f, kEye.y, 6.0f});

  run(1.0f);
  EXPECT_EQ(part.hits.size(), 4u);
  EXPECT_EQ(crosshair.color, (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_GT(hud.flesh_hits, 0);
  EXPECT_EQ(hud.automatic_shots, 0) << "only automatic weapons report their shots by themselves";

  part.game_object().set_active(false);
  // Half a second would be enough for two more shots if the vanished target still counted.
  run(0.5f);
  EXPECT_EQ(part.hits.size(), 4u);
  EXPECT_EQ(crosshair.color, (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(WeaponFire, AutoShootingAutomaticWeaponTellsTheHudBeforeEachShotAndIgnoresOtherTags) {
  WeaponState& gun = make_gun(WeaponState::FireMode::automatic, 10.0f);
  gun.auto_shoot = true;
  static RecordingHud hud;
  hud = RecordingHud{};
  game_hooks().hud = [] { return static_cast<HudHook*>(&hud); };
  RecordingPart& part = make_part({0.0f, kEye.y, 6.0f});
  // The part is in the line of fire but not tagged as flesh, so the HUD reports another kind of
  // target and no shot is fired.
  part.game_object().set_tag("Untagged");
  run(0.5f);
  EXPECT_TRUE(part.hits.empty());
  EXPECT_GT(hud.other_hits, 0);

  part.game_object().set_tag("Flesh");
  run(0.5f);
  // One report for each hit shows that the HUD is told once per shot, not once per frame.
  EXPECT_EQ(hud.automatic_shots, static_cast<int>(part.hits.size()));
  // Half a second at 10 a second is about five shots; four leaves room for frame timing.
  EXPECT_GE(part.hits.size(), 4u);
}

// The blow is due 0.3 s after the press, so 0.2 s shows nothing and 0.4 s shows one hit. At 2
// swings a second the held button cannot add another by then.
TEST_F(WeaponFire, MeleeBlowLandsAfterTheSwingDelayWithinItsReach) {
  WeaponState& knife = make_gun(WeaponState::FireMode::semi_automatic, 2.0f);
  knife.melee_swing_delay = 0.3f;
  knife.range = 2.0f;
  knife.damage = 35.0f;
  RecordingPart& near_part = make_part({0.0f, kEye.y, 1.2f});
  script->press(MouseButton::left);
  run(0.2f);
  EXPECT_TRUE(near_part.hits.empty());
  run(0.2f);
  ASSERT_EQ(near_part.hits.size(), 1u);
  EXPECT_FLOAT_EQ(near_part.hits.front().damage, 35.0f);
  EXPECT_EQ(knife.bullets_left, 30) << "melee uses no ammunition";

  near_part.game_object().transform().set_position({0.0f, kEye.y, 4.0f});
  script->release(MouseButton::left);
  // This brings the time since the first swing to 0.5 s, the full interval at this rate, so the
  // next press can swing again and a miss is due to distance alone.
  run(0.1f);
  script->press(MouseButton::left);
  // The run outlasts the 0.3 s swing delay, so the blow has had time to land on a part now 4 units
  // away, twice the reach.
  run(0.5f);
  EXPECT_EQ(near_part.hits.size(), 1u) << "out of reach";
}

TEST_F(WeaponFire, NothingFiresWhileTimeStandsStill) {
  WeaponState& gun = make_gun(WeaponState::FireMode::automatic, 10.0f);
  RecordingPart& part = make_part({0.0f, kEye.y, 6.0f});
  // With the scale at zero no game time passes, so a held trigger must cost no ammunition either.
  world.clock().set_time_scale(0.0f);
  hold_fire(0.5f);
  EXPECT_TRUE(part.hits.empty());
  EXPECT_EQ(gun.bullets_left, 30);
}

// A short silent clip: enough for a source to count it as sounding.
audio::ClipAsset silent_clip(const char* path) {
  audio::PcmData pcm;
  pcm.channels = 1;
  pcm.sample_rate = 8000;
  // 8000 samples at 8000 Hz in one channel last a second, longer than the runs that check whether
  // the clip is sounding.
  pcm.samples.assign(8000, 0);
  return {path, std::make_shared<audio::AudioClip>(path, std::move(pcm))};
}

// One-shots can overlap, so all slots are searched. Clips are matched by path, which means each
// test clip needs a path of its own.
bool sounding(const audio::AudioSource& source, const audio::ClipAsset& clip) {
  for (std::size_t slot = 0; slot < audio::AudioSource::kMaxOneShots; ++slot) {
    const audio::AudioSource::Playback& shot = source.one_shot_playback(slot);
    if (shot.active && shot.clip.path() == clip.path()) return true;
  }
  return false;
}

TEST_F(WeaponFire, ShotFlashesTheMuzzleBrieflyAndPlaysTheShotThenTheReloadSound) {
  WeaponState& gun = make_gun(WeaponState::FireMode::semi_automatic, 5.0f);
  // With a single round left, one press both fires and starts the reload, so both sounds are
  // expected in the same frame.
  gun.bullets_left = 1;
  gun.fire_sound = silent_clip("sounds/shot.wav");
  gun.reload_sound = silent_clip("sounds/reload.wav");
  auto& source = gun.game_object().add_component<audio::AudioSource>();
  // Keeps the source from sounding by itself, so what is heard comes from the gun.
  source.play_on_awake = false;
  engine::GameObject& flash = world.create_object("MuzzleFlash", &gun.game_object());
  flash.set_active(false);
  gun.muzzle_flash = flash.handle();

  script->press(MouseButton::left);
  run(kFrame);
  EXPECT_TRUE(flash.active_self());
  EXPECT_TRUE(sounding(source, gun.fire_sound));
  EXPECT_TRUE(sounding(source, gun.reload_sound)) << "the last round starts the reload";
  script->release(MouseButton::left);
  run(0.1f);
  EXPECT_FALSE(flash.active_self());
}

// A body that always sounds the same way, counting how often it was asked.
class OneSoundBody : public engine::Component, public audio::ClipChooser {
 public:
  audio::ClipAsset sound;
  int asked = 0;
  const audio::ClipAsset* choose_clip() override {
    ++asked;
    // The pointer refers to a member, so it stays valid as long as this component lives.
    return &sound;
  }
};

TEST_F(WeaponFire, ShotsBleedFleshWithTheBodysOwnSoundAndSparkOnWalls) {
  const testing_support::ImpactCounter impacts(world);
  make_gun(WeaponState::FireMode::semi_automatic, 5.0f);
  engine::GameObject& body = world.create_object("Body");
  auto& voice = body.add_component<OneSoundBody>();
  voice.sound = silent_clip("sounds/flesh.wav");
  // The voice sits on the body, not on the part, so the shot has to look beyond the collider it
  // hit to find the sound.
  RecordingPart& part = make_part({0.0f, kEye.y, 6.0f}, nullptr, &body);
  hold_fire(0.1f);
  EXPECT_EQ(voice.asked, 1);
  EXPECT_EQ(impacts.blood(), 1u);
  EXPECT_EQ(impacts.sparks(), 0u);

  // The part stands in front of the wall's place and would otherwise stop the next shot.
  world.destroy(part.game_object());
  engine::GameObject& wall = world.create_object("Wall");
  wall.transform().set_position({0.0f, kEye.y, 8.0f});
  wall.add_component<physics::BoxCollider>();
  run(0.3f);
  hold_fire(0.1f);
  // The wall has no chooser of its own, and the body out of the line of fire must not be asked
  // again.
  EXPECT_EQ(voice.asked, 1);
  EXPECT_EQ(impacts.sparks(), 1u);

  // An NPC's body bleeds wherever it is hit, also on a collider that is not tagged as flesh.
  world.destroy(wall);
  world.begin_batch();
  engine::GameObject& hound = world.create_object("Hound");
  hound.transform().set_position({0.0f, kEye.y, 7.0f});
  // Far more hit points than one shot takes, so the hound is alive when it bleeds.
  hound.add_component<NpcDamage>().hit_points = 1000.0f;
  hound.add_component<physics::BoxCollider>();
  world.end_batch();
  run(0.6f);
  // Counting from here keeps the check independent of the blood from the first part.
  const std::size_t bled = impacts.blood();
  hold_fire(0.1f);
  EXPECT_EQ(impacts.blood(), bled + 1);
}

// A clip that holds the view's "Pose" child at x = `mark` for `length` seconds.
animation::AnimationClip marking_clip(const char* name, float mark, float length, bool loop) {
  animation::AnimationClip clip;
  clip.name = name;
  clip.length = length;
  clip.loop = loop;
  // Two keys with the same value hold the child still for the whole clip, so its x position tells
  // which clip is playing.
  clip.curves.push_back(
      {"Pose", animation::CurveProperty::position, {{0.0f, {mark, 0, 0}}, {length, {mark, 0, 0}}}});
  return clip;
}

// Idle, Fire and Reload mark x as 1, 2 and 3. With two rounds, the first shot returns to idle and
// the second empties the clip and leads into the reload.
TEST_F(WeaponFire, ViewPlaysFireOnEachShotReloadWhenTheClipRunsDryAndIdleOtherwise) {
  WeaponState& gun = make_gun(WeaponState::FireMode::semi_automatic, 5.0f);
  gun.bullets_left = 2;
  gun.reload_time = 0.5f;
  engine::GameObject& view = world.create_object("View", &gun.game_object());
  const engine::GameObject& pose = world.create_object("Pose", &view);
  auto& clips = view.add_component<animation::Animation>();
  clips.clip = "Idle";
  clips.clips = {marking_clip("Idle", 1.0f, 1.0f, true), marking_clip("Fire", 2.0f, 0.1f, false),
                 marking_clip("Reload", 3.0f, 0.4f, false)};
  gun.view = &clips;
  const auto shown = [&] { return pose.transform().local_position().x; };

  run(kFrame * 2);
  EXPECT_FLOAT_EQ(shown(), 1.0f) << "idle while nothing happens";
  script->press(MouseButton::left);
  run(kFrame);
  script->release(MouseButton::left);
  EXPECT_FLOAT_EQ(shown(), 2.0f) << "the shot";
  // Longer than both the 0.1 s Fire clip and the 0.2 s between shots, so the view has settled and
  // the next press can fire.
  run(0.3f);
  EXPECT_FLOAT_EQ(shown(), 1.0f) << "back to idle after the recoil";
  script->press(MouseButton::left);
  run(kFrame);
  script->release(MouseButton::left);
  // The 0.1 s Fire clip has finished, and the 0.5 s reload is still under way.
  run(0.15f);
  EXPECT_FLOAT_EQ(shown(), 3.0f) << "the last round starts the reload";
  // Brings the time since the last shot to about 0.55 s, past the end of the reload, so the view
  // is idle again.
  run(0.4f);
  EXPECT_FLOAT_EQ(shown(), 1.0f);
}

}  // namespace
}  // namespace hm::fps
