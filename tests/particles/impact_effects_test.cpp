/*
 * Checks that a hit on a surface plays the particle copies and the sound belonging to that
 * surface. The fixture builds a world with three template effects under an inactive parent and an
 * ImpactEffects component whose copies of them exist by the time a test body starts. Tests call
 * the static play_at, step one frame so that the bursts are emitted, and read the outcome from the
 * component's children: live particles, copy positions and the clips in the speakers' one-shot
 * slots.
 */
#include "platform/particles/impact_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_types.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/particles_types.h"

namespace hm::particles {
namespace {

using engine::Vec3;
using Surface = ImpactEffects::Surface;

constexpr float kFrame = 1.0f / 60.0f;

// 800 samples of zero at 8000 Hz make a clip 0.1 s long, so it is still sounding when a test looks
// one frame (about 0.017 s) after the hit.
audio::ClipAsset silent_clip(const char* path) {
  audio::PcmData pcm;
  pcm.channels = 1;
  pcm.sample_rate = 8000;
  pcm.samples.assign(800, 0);
  return {path, std::make_shared<audio::AudioClip>(path, std::move(pcm))};
}

class ImpactEffectsTest : public ::testing::Test {
 protected:
  ImpactEffectsTest() {
    particles::register_particles_types(engine::Registry::instance());
    audio::register_audio_types(engine::Registry::instance());
    engine::GameObject& looks = world_.create_object("Looks");
    looks.set_active(false);
    engine::GameObject& holder = world_.create_object("Impacts");
    holder.set_active(false);  // wakes with its fields set, as a loaded scene does
    effects_ = &holder.add_component<ImpactEffects>();
    effects_->blood = effect_source(looks, "Blood");
    effects_->sparks = effect_source(looks, "Sparks");
    effects_->dust = effect_source(looks, "Dust");
    // wall_ is the one hard sound, so a hard hit without a clip of its own has nothing else to
    // choose.
    effects_->hard_sounds = {wall_};
    // Two copies are few enough that a third hit must reuse one, which the turn-taking test relies
    // on.
    effects_->copies = 2;
    holder.set_active(true);
    world_.step(kFrame);
  }

  // With no rate and no looping, one play gives exactly the burst of 3. The limit of 8 leaves room
  // for two bursts (6) in a copy that is reused while its first spray still lives.
  engine::ObjectHandle effect_source(engine::GameObject& parent, const char* name) {
    engine::GameObject& object = world_.create_object(name, &parent);
    auto& system = object.add_component<ParticleSystem>();
    system.play_on_awake = false;
    system.looping = false;
    system.duration = 0.5f;
    system.rate_over_time = 0.0f;
    system.burst_count = 3;
    system.start_lifetime = 1.0f;
    system.max_particles = 8;
    return object.handle();
  }

  // The copies of one effect, by the name the copies keep.
  std::vector<ParticleSystem*> copies_of(const char* name) {
    std::vector<ParticleSystem*> out;
    // The search starts at the Impacts object, so the templates of the same names under Looks are
    // not counted.
    for (ParticleSystem* system : effects_->game_object().get_components_in_children<ParticleSystem>()) {
      if (system->game_object().name() == name) out.push_back(system);
    }
    return out;
  }

  static int alive(const std::vector<ParticleSystem*>& systems) {
    int count = 0;
    for (const ParticleSystem* system : systems) count += static_cast<int>(system->particle_count());
    return count;
  }

  // Matches by clip path, so clips that a test tells apart need different paths. Null means that
  // no speaker has the clip in an active slot.
  const audio::AudioSource* speaker_sounding(const audio::ClipAsset& clip) {
    for (audio::AudioSource* source :
         effects_->game_object().get_components_in_children<audio::AudioSource>()) {
      for (std::size_t slot = 0; slot < audio::AudioSource::kMaxOneShots; ++slot) {
        const audio::AudioSource::Playback& shot = source->one_shot_playback(slot);
        if (shot.active && shot.clip.path() == clip.path()) return source;
      }
    }
    return nullptr;
  }

  engine::World world_;
  ImpactEffects* effects_ = nullptr;
  // Member initialisers run before the constructor body, which is why the body can already put
  // wall_ among the hard sounds.
  audio::ClipAsset wall_ = silent_clip("sounds/wall.wav");
  audio::ClipAsset flesh_ = silent_clip("sounds/flesh.wav");
};

TEST_F(ImpactEffectsTest, FleshBleedsWithTheBodysSoundAndHardSurfacesSparkAndRaiseDust) {
  ASSERT_EQ(copies_of("Blood").size(), 2u);
  EXPECT_EQ(alive(copies_of("Blood")) + alive(copies_of("Sparks")) + alive(copies_of("Dust")), 0)
      << "the copies wait for a hit";

  ImpactEffects::play_at({1, 1, 5}, {0, 0, -1}, Surface::flesh, &flesh_);
  world_.step(kFrame);
  EXPECT_EQ(alive(copies_of("Blood")), 3);
  EXPECT_EQ(alive(copies_of("Sparks")) + alive(copies_of("Dust")), 0);
  const audio::AudioSource* heard = speaker_sounding(flesh_);
  ASSERT_NE(heard, nullptr);
  EXPECT_LT((heard->transform().position() - Vec3{1, 1, 5}).length(), 0.1f);
  EXPECT_EQ(speaker_sounding(wall_), nullptr);

  // No clip is passed here, so the sound has to come from hard_sounds.
  ImpactEffects::play_at({0, 2, 8}, {0, 0, -1}, Surface::hard, nullptr);
  world_.step(kFrame);
  EXPECT_EQ(alive(copies_of("Sparks")), 3);
  EXPECT_EQ(alive(copies_of("Dust")), 3);
  EXPECT_NE(speaker_sounding(wall_), nullptr);
  for (const ParticleSystem* spark : copies_of("Sparks")) {
    // One hit uses one of the two copies; the other has no particles and was not moved to the
    // wall.
    if (spark->particle_count() == 0) continue;
    // Sprays out of the wall, towards the shooter.
    EXPECT_LT((spark->transform().position() - Vec3{0, 2, 8}).length(), 0.1f);
    // Below -0.99 means within about 8 degrees of the hit's normal (0, 0, -1).
    EXPECT_LT(spark->transform().forward().z, -0.99f);
  }
}

TEST_F(ImpactEffectsTest, HitsTakeTheCopiesInTurnAndBadPlacesShowNothing) {
  const Vec3 places[] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  for (const Vec3 place : places) ImpactEffects::play_at(place, {0, 1, 0}, Surface::flesh, nullptr);
  world_.step(kFrame);
  // Two copies: the third hit moved the first copy on, its earlier spray living out its time.
  std::vector<float> xs;
  for (const ParticleSystem* blood : copies_of("Blood")) xs.push_back(blood->transform().position().x);
  EXPECT_EQ(xs.size(), 2u);
  // The order of the copies among the children is not assumed, so the positions are searched for
  // instead of indexed.
  EXPECT_NE(std::find(xs.begin(), xs.end(), 3.0f), xs.end());
  EXPECT_NE(std::find(xs.begin(), xs.end(), 2.0f), xs.end());

  // Removes the sprays of the three good hits, so that a count of zero below speaks for the two
  // bad hits alone.
  for (ParticleSystem* blood : copies_of("Blood")) blood->clear();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A zero normal gives no direction to spray in, and the next call has a place that is not a
  // number. Both pass flesh_, which the earlier hits did not, so a sound would show too.
  ImpactEffects::play_at({0, 0, 0}, {0, 0, 0}, Surface::flesh, &flesh_);
  ImpactEffects::play_at({nan, 0, 0}, {0, 1, 0}, Surface::flesh, &flesh_);
  world_.step(kFrame);
  EXPECT_EQ(alive(copies_of("Blood")), 0);
  EXPECT_EQ(speaker_sounding(flesh_), nullptr);
}

}  // namespace
}  // namespace hm::particles
