#pragma once
// What a shot or a blow leaves where it lands: a spray of blood on flesh, sparks and a puff of dust on
// anything else, and the sound of the hit at that spot. A scene keeps one ImpactEffects. It copies
// each effect a few times when it wakes and hands the copies out in turn, so that hits in quick
// succession each get their own spray and a long fight allocates nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/particles/spray_random.h"

namespace hm::particles {

class ImpactEffects : public engine::Component {
 public:
  enum class Surface : std::uint8_t { flesh, hard };

  static constexpr int kMaxCopies = 16;

  // Objects with a ParticleSystem (playOnAwake off) the copies are made from; the effect sprays along
  // the object's forward, which is turned to the surface's normal. Any of them may be empty.
  engine::ObjectHandle blood;                 // flesh
  engine::ObjectHandle sparks;                // hard surfaces
  engine::ObjectHandle dust;                  // hard surfaces, with the sparks
  std::vector<audio::ClipAsset> hard_sounds;  // a hit on a hard surface plays one of them
  int copies = 4;                             // of each effect and of the speakers; kept within 1..kMaxCopies
  float volume = 0.8f;                        // of the hit sounds, 0..1

  void awake() override;

  // The effects of a hit on `surface` at `point` (world units) on a surface facing `normal`, with
  // `sound` for flesh (the body's own choice; null: silent) or one of `hard_sounds`. Nothing when the
  // scene has no ImpactEffects.
  static void play_at(engine::Vec3 point, engine::Vec3 normal, Surface surface,
                      const audio::ClipAsset* sound);
  // The first ImpactEffects on an active object, or null.
  static ImpactEffects* find();

  void play(engine::Vec3 point, engine::Vec3 normal, Surface surface, const audio::ClipAsset* sound);

 private:
  struct Ring {
    std::vector<engine::ObjectHandle> objects;
    std::size_t next = 0;
  };

  std::size_t copy_count() const;
  void make_copies(const engine::ObjectHandle& source, Ring& ring);
  static void spray(Ring& ring, engine::Vec3 point, engine::Quat facing);
  void sound_at(engine::Vec3 point, const audio::ClipAsset* clip);

  Ring blood_;
  Ring sparks_;
  Ring dust_;
  Ring speakers_;
  SprayRandom sound_random_;
};

}  // namespace hm::particles
