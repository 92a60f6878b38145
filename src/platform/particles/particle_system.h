#pragma once
// A particle effect on a scene object: an emitter configured in scene data that sends particles out
// from a point, a sphere or a cone at the object, over a duration that may loop, plus a burst at the
// start of every cycle. Particles live in world space in a buffer of fixed capacity (maxParticles),
// so a running effect allocates nothing; emission beyond the capacity is dropped. Everything runs in
// game time (the effect freezes while the game is paused). Each effect draws from a generator of its
// own (see SprayRandom), so effects never change the game's random numbers and a seeded run repeats.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/asset.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/particles/particle.h"
#include "platform/particles/spray_random.h"
#include "platform/render/texture.h"

namespace hm::particles {

class ParticleSystem : public engine::Component {
 public:
  // Where particles start and which way they fly. Stored as its number in scene data.
  enum class Shape {
    point,   // at the object, in every direction
    sphere,  // inside a sphere of `shape_radius` around the object, outwards
    cone,    // from a disc of `shape_radius` across the object's forward, spreading by `shape_angle`
  };

  // Downward acceleration that `gravity_modifier` 1 gives, units per second squared.
  static constexpr float kGravity = 9.81f;

  bool play_on_awake = true;      // play() each time the effect becomes enabled
  bool looping = true;            // start a new cycle when the duration ends
  float duration = 5.0f;          // seconds of game time per cycle
  int max_particles = 1000;       // capacity of the buffer; negative reads as 0
  float rate_over_time = 10.0f;   // particles per second of game time while emitting
  int burst_count = 0;            // particles emitted at once at the start of every cycle
  float start_lifetime = 5.0f;    // seconds of game time each particle lives
  float start_speed = 5.0f;       // units per second
  float start_size = 1.0f;        // units across
  engine::Color start_color;      // colour of every new particle
  float gravity_modifier = 0.0f;  // multiples of kGravity pulling particles down
  Shape shape = Shape::cone;
  float shape_radius = 1.0f;  // units
  float shape_angle = 25.0f;  // degrees off the forward axis at the cone's rim, 0..89
  // How the particles look when drawn as camera-facing squares.
  engine::Asset<render::Texture> texture;  // none: a soft round dot
  bool additive = false;           // adds light (flash, fire, sparks) instead of covering (smoke, blood)
  bool fade_out = true;            // fades to clear over each particle's life
  float end_size_scale = 1.0f;     // size at the end of a particle's life, times its start size
  float stretch = 0.0f;            // seconds of motion a particle is drawn long by (sparks' streaks)
  bool destroy_when_done = false;  // removes its object once it has played and its last particle died

  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void update() override;  // simulates by the frame's game time

  void play();   // starts emitting from the beginning of a cycle (again, when already playing)
  void stop();   // stops emitting; the live particles live out their lifetime
  void clear();  // removes every live particle at once
  // Emitting: from play() until stop() or the end of a cycle that does not loop.
  bool is_playing() const { return emitting_; }
  // Emitting, or particles still alive.
  bool is_alive() const { return emitting_ || !particles_.empty(); }

  std::span<const Particle> particles() const { return particles_; }  // the live particles
  std::size_t particle_count() const { return particles_.size(); }

  // Every ParticleSystem enabled on an active object, in no fixed order (for drawing).
  static const std::vector<ParticleSystem*>& enabled();

 private:
  std::size_t capacity() const;
  void reserve_buffer();
  void emit(std::size_t count);
  void simulate(float seconds);

  std::vector<Particle> particles_;
  bool emitting_ = false;
  bool burst_due_ = false;
  float cycle_time_ = 0.0f;  // seconds into the current cycle
  float emit_debt_ = 0.0f;   // fraction of a particle owed by the rate so far
  std::ptrdiff_t list_slot_ = -1;
  SprayRandom random_;
  std::uint64_t plays_ = 0;  // also tells whether it has played at all
};

}  // namespace hm::particles
