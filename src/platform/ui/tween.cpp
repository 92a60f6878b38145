#include "platform/ui/tween.h"

#include <cmath>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace hm::ui {
namespace {

bool finite(const engine::Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

float ease(const Easing easing, const float t) {
  const float s = engine::clamp01(t);
  switch (easing) {
    case Easing::linear:
      return s;
    case Easing::ease_in_quad:
      return s * s;
    case Easing::ease_out_quad:
      return 1.0f - (1.0f - s) * (1.0f - s);
    case Easing::ease_in_out_quad:
      return s < 0.5f ? 2.0f * s * s : 1.0f - 2.0f * (1.0f - s) * (1.0f - s);
  }
  return s;
}

Tween* Tween::move_to(engine::GameObject& object, const engine::Vec3 target, const float seconds,
                      const Easing easing, std::function<void()> on_arrival) {
  if (!finite(target) || std::isnan(seconds)) {
    engine::Log::error("Tween: refused a move of \"" + object.name() +
                       "\" to a position or over a time that is not a number");
    return nullptr;
  }
  Tween* tween = object.get_component<Tween>();
  if (tween == nullptr) tween = &object.add_component<Tween>();
  tween->begin(target, seconds, easing, std::move(on_arrival));
  return tween;
}

void Tween::begin(const engine::Vec3 target, const float seconds, const Easing easing,
                  std::function<void()> on_arrival) {
  from_ = transform().position();
  target_ = target;
  seconds_ = seconds;
  easing_ = easing;
  elapsed_ = 0.0;
  start_frame_ = world().clock().frame();
  on_arrival_ = std::move(on_arrival);
  moving_ = true;
  if (!(seconds > 0.0f)) arrive();
}

void Tween::update() {
  if (!moving_) return;
  const engine::Clock& clock = world().clock();
  // The frame that started the move gives it no time: the move began partway through it.
  if (clock.frame() == start_frame_) return;
  elapsed_ += static_cast<double>(clock.delta_time());
  // The same allowance as the engine's waits, so a 1 s move at 1/60 s frames ends on frame 60.
  constexpr double kTimeEpsilon = 1e-7;
  if (elapsed_ + kTimeEpsilon >= static_cast<double>(seconds_)) {
    arrive();
    return;
  }
  const float share = ease(easing_, static_cast<float>(elapsed_ / static_cast<double>(seconds_)));
  transform().set_position(from_ + (target_ - from_) * share);
}

void Tween::arrive() {
  transform().set_position(target_);
  moving_ = false;
  // Moved out first: the callback may start a new move of this object.
  const std::function<void()> arrival = std::move(on_arrival_);
  on_arrival_ = nullptr;
  if (arrival) arrival();
}

}  // namespace hm::ui
