#pragma once
// Moves a scene object to a world position over a time of game time, with an easing. The tween is
// a component on the moved object, so it pauses while the object is inactive, ends when the object
// is destroyed, and a new move of the same object replaces the one under way. Headless runs with a
// fixed frame time move it the same way every time.
//
//   ui::Tween::move_to(coin, corner->transform().position(), 0.8f);  // ease-out by default
//
// For UI elements under a Canvas, world positions are screen points in pixels.

#include <cstdint>
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace hm::ui {

// How a tween spreads its way over its time: the share of the way done at a share t of the time.
enum class Easing {
  linear,         // t
  ease_in_quad,   // t^2: starts slowly
  ease_out_quad,  // 1 - (1 - t)^2: arrives slowly; the default
  ease_in_out_quad,
};

// The share of the way done at the share `t` (0..1, clamped) of the time.
float ease(Easing easing, float t);

class Tween : public engine::Component {
 public:
  static constexpr Easing kDefaultEasing = Easing::ease_out_quad;

  // Starts moving `object` from where it is to the world position `target` over `seconds` of game
  // time; `on_arrival` runs once when it gets there (not when the move is replaced or the object is
  // destroyed first). A time of 0 or less puts it there at once. A target or time that is not a
  // number is refused with an error line. Returns the tween, which lives on `object`.
  static Tween* move_to(engine::GameObject& object, engine::Vec3 target, float seconds,
                        Easing easing = kDefaultEasing, std::function<void()> on_arrival = {});

  void update() override;

  bool moving() const { return moving_; }
  engine::Vec3 target() const { return target_; }
  // Stops where it is; on_arrival does not run.
  void stop() { moving_ = false; }

 private:
  void begin(engine::Vec3 target, float seconds, Easing easing, std::function<void()> on_arrival);
  void arrive();

  engine::Vec3 from_;
  engine::Vec3 target_;
  double elapsed_ = 0.0;           // game time moved so far, seconds
  float seconds_ = 0.0f;           // game time the whole way takes
  std::uint64_t start_frame_ = 0;  // the frame of move_to, which adds no time
  Easing easing_ = kDefaultEasing;
  std::function<void()> on_arrival_;
  bool moving_ = false;
};

}  // namespace hm::ui
