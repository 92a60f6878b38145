/*
 * Runs an effect's particles frame by frame: play() sizes the buffer, reseeds the generator and
 * rewinds the cycle, then update() steps the live particles and lets emit() append new ones. The
 * cycle time, the pending burst and the fractional emission debt carry over between steps, and
 * play() resets them but does not clear particles still in flight. While enabled, a system also
 * stands in a list shared by the whole process, which enabled() hands out.
 */
#include "platform/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/render/enabled_list.h"

namespace hm::particles {
namespace {

// A buffer beyond this many particles is a data mistake, not an effect.
constexpr int kMaxCapacity = 100000;
// Summed float frame times land a hair short of exact lifetimes and durations.
constexpr float kTimeTolerance = 1e-5f;
constexpr float kMaxConeAngle = 89.0f;

// Mixes `value` into `hash` (FNV-1a over its bytes).
std::uint64_t mix(std::uint64_t hash, const std::uint64_t value) {
  for (int i = 0; i < 8; ++i) {
    hash ^= (value >> (i * 8)) & 0xffu;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::uint64_t bits_of(const float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

render::EnabledList<ParticleSystem>& enabled_systems() {
  static render::EnabledList<ParticleSystem> list;
  return list;
}

}  // namespace

void ParticleSystem::awake() {
  reserve_buffer();
}

void ParticleSystem::on_enable() {
  enabled_systems().add(*this, list_slot_);
  if (play_on_awake) play();
}

void ParticleSystem::on_disable() {
  enabled_systems().remove(list_slot_);
}

const std::vector<ParticleSystem*>& ParticleSystem::enabled() {
  return enabled_systems().items();
}

std::size_t ParticleSystem::capacity() const {
  return static_cast<std::size_t>(std::clamp(max_particles, 0, kMaxCapacity));
}

void ParticleSystem::reserve_buffer() {
  if (particles_.size() > capacity()) particles_.resize(capacity());
  if (particles_.capacity() < capacity()) particles_.reserve(capacity());
}

void ParticleSystem::play() {
  reserve_buffer();
  // Seeded by the effect's name, where it plays and how often it has played: copies of one effect
  // spray differently at different hits, and a run that repeats its hits repeats its sprays.
  std::uint64_t seed = 0xcbf29ce484222325ULL;
  // The cast keeps name bytes above 127 from sign-extending, so the seed is the same whether char
  // is signed or not.
  for (const char c : game_object().name()) seed = mix(seed, static_cast<unsigned char>(c));
  const engine::Vec3 at = transform().position();
  seed = mix(mix(mix(mix(seed, bits_of(at.x)), bits_of(at.y)), bits_of(at.z)), plays_++);
  random_.seed(seed);
  emitting_ = true;
  burst_due_ = true;
  cycle_time_ = 0.0f;
  emit_debt_ = 0.0f;
}

void ParticleSystem::stop() {
  emitting_ = false;
  burst_due_ = false;
}

void ParticleSystem::clear() {
  particles_.clear();
}

void ParticleSystem::update() {
  // Stepping first lets the object go in the same frame its last particle dies; plays_ > 0 spares
  // an effect that has never been started.
  simulate(world().clock().delta_time());
  // A one-off effect (a blast's smoke) takes its object with it when it is over.
  if (destroy_when_done && plays_ > 0 && !is_alive()) world().destroy(game_object());
}

void ParticleSystem::simulate(float seconds) {
  if (seconds < 0.0f || !std::isfinite(seconds)) return;
  const float fall = kGravity * gravity_modifier * seconds;
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& particle = particles_[i];
    particle.age += seconds;
    if (particle.age + kTimeTolerance >= particle.lifetime) {
      // The last particle fills the gap and i stays put, so the moved one is aged in this same
      // step; the buffer's order is not kept.
      particle = particles_.back();
      particles_.pop_back();
      continue;
    }
    particle.velocity.y -= fall;
    particle.position += particle.velocity * seconds;
    ++i;
  }

  if (!emitting_) return;
  if (burst_due_) {
    burst_due_ = false;
    emit(static_cast<std::size_t>(std::max(burst_count, 0)));
  }
  const float cycle = std::max(duration, 0.0f);
  // A one-off emits only for what is left of its duration: at 0.95 s of 1 s, a 0.1 s step emits
  // for 0.05 s.
  const float emitting_seconds = looping ? seconds : std::min(seconds, std::max(cycle - cycle_time_, 0.0f));
  // The fraction is carried over: rate 10 with 0.04 s steps builds 0.4, 0.8, then 1.2, which emits
  // one and keeps 0.2.
  emit_debt_ += std::max(rate_over_time, 0.0f) * emitting_seconds;
  const float whole = std::floor(emit_debt_);
  emit_debt_ -= whole;
  emit(static_cast<std::size_t>(whole));

  cycle_time_ += seconds;
  if (cycle_time_ + kTimeTolerance < cycle) return;
  if (looping && cycle > 0.0f) {
    cycle_time_ = std::fmod(cycle_time_, cycle);
    burst_due_ = true;
  } else {
    emitting_ = false;
  }
}

void ParticleSystem::emit(std::size_t count) {
  SprayRandom& random = random_;
  const engine::Vec3 origin = transform().position();
  const engine::Quat rotation = transform().rotation();
  const float radius = std::max(shape_radius, 0.0f);
  const float spread = std::tan(std::clamp(shape_angle, 0.0f, kMaxConeAngle) * engine::kDegToRad);
  // The inner min stops the unsigned subtraction from wrapping when max_particles was lowered
  // below the live count.
  count = std::min(count, capacity() - std::min(capacity(), particles_.size()));
  for (std::size_t n = 0; n < count; ++n) {
    engine::Vec3 offset;
    engine::Vec3 direction;
    switch (shape) {
      case Shape::sphere: {
        direction = random.on_unit_sphere();
        // Volume grows with the cube of the radius, so the cube root spreads starts evenly: a draw
        // of 0.125 lands at half the radius.
        offset = direction * (radius * std::cbrt(random.value()));
        break;
      }
      case Shape::cone: {
        // One disc point sets both start and lean, so particles leave the rim at the full angle
        // and the centre straight ahead.
        const engine::Vec2 disc = random.inside_unit_circle();
        offset = rotation * engine::Vec3{disc.x * radius, disc.y * radius, 0.0f};
        direction = (rotation * engine::Vec3{disc.x * spread, disc.y * spread, 1.0f}).normalized();
        break;
      }
      case Shape::point:
      default:
        direction = random.on_unit_sphere();
        break;
    }
    particles_.push_back(Particle{origin + offset, direction * start_speed, start_size, start_color, 0.0f,
                                  std::max(start_lifetime, 0.0f)});
  }
}

}  // namespace hm::particles
