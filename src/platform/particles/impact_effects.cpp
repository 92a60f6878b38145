/*
 * Plays the spray and sound of a hit from objects made in advance. awake() fills one ring of
 * copies per effect and one of speakers; play() checks the hit, works out a position and rotation,
 * and takes the next object from the rings its surface needs. Rings hold handles, which are
 * checked for null at each use. Before awake() the rings are empty and a hit shows and sounds
 * nothing.
 */
#include "platform/particles/impact_effects.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/particles/particle_system.h"

namespace hm::particles {

using engine::Vec3;

namespace {

// Lifts the effect off the surface so that the first particles are not born inside it.
constexpr float kLift = 0.03f;
// Hit sounds are heard near the hit: full within a few metres, fading out over a street.
constexpr float kSoundNear = 3.0f;  // units
constexpr float kSoundFar = 60.0f;  // units
// The hit sounds' own generator starts here: they must not change the game's random numbers.
constexpr std::uint64_t kSoundSeed = 0x48495453ULL;

bool finite(const Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void ImpactEffects::awake() {
  // A fixed seed makes the order of hard-surface sounds repeat from run to run.
  sound_random_.seed(kSoundSeed);
  make_copies(blood, blood_);
  make_copies(sparks, sparks_);
  make_copies(dust, dust_);
  speakers_.objects.reserve(copy_count());
  for (std::size_t i = 0; i < copy_count(); ++i) {
    engine::GameObject& speaker = world().create_object("Impact Sound", &game_object());
    auto& source = speaker.add_component<audio::AudioSource>();
    source.play_on_awake = false;
    source.spatial_blend = 1.0f;
    source.min_distance = kSoundNear;
    source.max_distance = kSoundFar;
    speakers_.objects.push_back(speaker.handle());
  }
}

// A setting of 0 gives 1 copy and 40 gives 16. Changing it after awake() has no effect, since the
// rings are indexed by their own size.
std::size_t ImpactEffects::copy_count() const {
  return static_cast<std::size_t>(std::clamp(copies, 1, kMaxCopies));
}

void ImpactEffects::make_copies(const engine::ObjectHandle& source, Ring& ring) {
  const engine::GameObject* original = source.get();
  // A missing source leaves the ring empty, which spray() treats as nothing to show.
  if (original == nullptr) return;
  ring.objects.reserve(copy_count());
  for (std::size_t i = 0; i < copy_count(); ++i) {
    engine::GameObject* copy = world().clone(*original, &game_object());
    if (copy == nullptr) continue;
    // The original may be kept inactive in the scene; its copies have to be active to play.
    copy->set_active(true);
    ring.objects.push_back(copy->handle());
  }
}

ImpactEffects* ImpactEffects::find() {
  if (!engine::World::has_current()) return nullptr;
  return engine::World::current().find_first_of_type<ImpactEffects>();
}

void ImpactEffects::play_at(const Vec3 point, const Vec3 normal, const Surface surface,
                            const audio::ClipAsset* sound) {
  if (ImpactEffects* effects = find()) effects->play(point, normal, surface, sound);
}

void ImpactEffects::play(const Vec3 point, const Vec3 normal, const Surface surface,
                         const audio::ClipAsset* sound) {
  const float length = normal.length();
  // Written as a negated comparison so that a NaN length is rejected too; a normal near zero gives
  // no direction to spray along.
  if (!finite(point) || !(length > 1e-4f) || !std::isfinite(length)) return;
  const Vec3 facing = normal / length;
  // A normal of (0, 2, 0) becomes (0, 1, 0), so a hit at height 1 plays at 1.03.
  const Vec3 at = point + facing * kLift;
  const engine::Quat turn = engine::Quat::look_rotation(facing);
  // Only flesh uses the caller's sound; a hard hit ignores it and draws from hard_sounds.
  if (surface == Surface::flesh) {
    spray(blood_, at, turn);
    sound_at(at, sound);
    return;
  }
  spray(sparks_, at, turn);
  spray(dust_, at, turn);
  if (!hard_sounds.empty()) {
    // With three sounds the upper end is 2.999, so a draw of 2.4 truncates to index 2. The min()
    // below covers rounding that would reach the size itself.
    const auto last = static_cast<float>(hard_sounds.size()) - 0.001f;
    const auto pick = static_cast<std::size_t>(sound_random_.range(0.0f, last));
    sound_at(at, &hard_sounds[std::min(pick, hard_sounds.size() - 1)]);
  }
}

void ImpactEffects::spray(Ring& ring, const Vec3 point, const engine::Quat facing) {
  if (ring.objects.empty()) return;
  engine::GameObject* effect = ring.objects[ring.next % ring.objects.size()].get();
  // Advances even when the copy is gone, so a destroyed one costs a single hit and the next hit
  // moves on. With four copies, the fifth hit reuses the first.
  ++ring.next;
  if (effect == nullptr) return;
  effect->transform().set_position_and_rotation(point, facing);
  if (auto* system = effect->get_component<ParticleSystem>()) system->play();
}

void ImpactEffects::sound_at(const Vec3 point, const audio::ClipAsset* clip) {
  if (clip == nullptr || !*clip || speakers_.objects.empty()) return;
  engine::GameObject* speaker = speakers_.objects[speakers_.next % speakers_.objects.size()].get();
  ++speakers_.next;
  if (speaker == nullptr) return;
  speaker->transform().set_position(point);
  if (auto* source = speaker->get_component<audio::AudioSource>()) {
    // clamp() would let a NaN through, so a volume that is not finite becomes silence first.
    source->play_one_shot(*clip, std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f));
  }
}

}  // namespace hm::particles
