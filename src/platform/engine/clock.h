#pragma once
// The frame clocks. Game time advances by the scaled frame time: min(unscaled, 1/3 s) x time scale, at
// most kMaxScaledFrameSeconds.
// Times are kept in double so that long sessions do not drift; the float views are what game code reads.

#include <cstdint>

namespace hm::engine {

class Clock {
 public:
  static constexpr float kMaxFrameSeconds = 1.0f / 3.0f;
  // A huge time scale must not turn one frame into millions of physics steps: one frame carries at most
  // this much game time (50 steps at the default fixed step).
  static constexpr float kMaxScaledFrameSeconds = 1.0f;
  static constexpr float kDefaultFixedStep = 0.02f;

  // Step 2 of the frame: `unscaled_seconds` of real time have passed since the last frame.
  void advance(float unscaled_seconds);

  float time() const { return static_cast<float>(game_time_); }  // seconds of game time
  double time_precise() const { return game_time_; }
  float unscaled_time() const { return static_cast<float>(real_time_); }  // seconds of real time
  double unscaled_time_precise() const { return real_time_; }
  float delta_time() const { return delta_; }                    // scaled frame time, seconds
  float unscaled_delta_time() const { return unscaled_delta_; }  // real frame time, seconds
  std::uint64_t frame() const { return frame_; }                 // frames begun so far

  float time_scale() const { return time_scale_; }
  void set_time_scale(float scale);  // a negative or non-finite scale stops time (0)

  // The physics step in seconds of game time. A change takes effect from the next step.
  float fixed_step() const { return fixed_step_; }
  void set_fixed_step(float seconds);
  // While a physics step runs, the step length it uses; otherwise fixed_step().
  float fixed_delta_time() const { return in_step_ ? current_step_ : fixed_step_; }

  // Physics accumulator, used by the World's step loop.
  bool begin_step();  // true while the accumulator holds a whole step; fixes the step length
  void end_step();

 private:
  double game_time_ = 0.0;
  double real_time_ = 0.0;
  float delta_ = 0.0f;
  float unscaled_delta_ = 0.0f;
  float time_scale_ = 1.0f;
  float fixed_step_ = kDefaultFixedStep;
  float current_step_ = kDefaultFixedStep;
  double accumulator_ = 0.0;
  bool in_step_ = false;
  std::uint64_t frame_ = 0;
};

}  // namespace hm::engine
