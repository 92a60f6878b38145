#pragma once
// An explosion effect object. On its first frame it plays one of its sounds (never the first of the
// list, which holds the one played last), pushes every rigid body within its radius away from its
// centre, sends "Damage" up the hierarchy of every collider there, and goes away after waitTime.

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::physics {
class Collider;
}

namespace hm::game {

class explosionForce : public engine::Component {
 public:
  float radius = 5.0f;                          // units
  float power = 200.0f;                         // explosion force at the centre
  float waitTime = 5.0f;                        // seconds of game time the object lives
  float damage = 150.0f;                        // the argument of "Damage"
  engine::Handle<audio::AudioSource> myaudio;   // the own object's, taken when created
  std::vector<audio::ClipAsset> explodeSounds;  // two or more

  void awake() override;
  void start() override;

  static constexpr float kUpwardsModifier = 3.0f;  // units the centre is taken below itself
  static constexpr float kBasePitch = 0.9f;
  static constexpr float kPitchSpread = 0.1f;

 private:
  void play_sound();

  std::vector<physics::Collider*> found_;
  std::vector<engine::Handle<physics::Collider>> hit_;
};

}  // namespace hm::game
