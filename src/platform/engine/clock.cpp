#include "platform/engine/clock.h"

#include <algorithm>
#include <cmath>

namespace hm::engine {
namespace {
// Accumulated doubles land a hair below the exact sum; this keeps a 2 s wait at 1/60 s frames
// ending on frame 120 and not 121.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

void Clock::advance(float unscaled_seconds) {
  if (!std::isfinite(unscaled_seconds) || unscaled_seconds < 0.0f) unscaled_seconds = 0.0f;
  ++frame_;
  unscaled_delta_ = unscaled_seconds;
  real_time_ += static_cast<double>(unscaled_seconds);
  delta_ = std::min(std::min(unscaled_seconds, kMaxFrameSeconds) * time_scale_, kMaxScaledFrameSeconds);
  game_time_ += static_cast<double>(delta_);
  accumulator_ += static_cast<double>(delta_);
}

void Clock::set_time_scale(float scale) {
  // A negative or non-finite scale would run time backwards or poison every clock; stand still instead.
  time_scale_ = (std::isfinite(scale) && scale > 0.0f) ? scale : 0.0f;
}

void Clock::set_fixed_step(float seconds) {
  if (std::isfinite(seconds) && seconds > 0.0f) fixed_step_ = seconds;
}

bool Clock::begin_step() {
  if (accumulator_ + kTimeEpsilon < static_cast<double>(fixed_step_)) return false;
  current_step_ = fixed_step_;
  in_step_ = true;
  return true;
}

void Clock::end_step() {
  accumulator_ = std::max(0.0, accumulator_ - static_cast<double>(current_step_));
  in_step_ = false;
}

}  // namespace hm::engine
