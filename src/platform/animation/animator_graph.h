#pragma once
// An animator controller with its names resolved to indices, ready to run every frame without string
// look-ups. Compiling checks the data against itself: every problem (an unknown state, clip or
// parameter, a condition that does not suit its parameter) is reported, and the broken piece is left
// out, so a bad transition never fires instead of firing wrongly.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_parameter.h"
#include "platform/animation/animator_state.h"
#include "platform/animation/animator_transition.h"

namespace hm::animation {

struct CompiledCondition {
  int parameter = 0;  // index into the parameters
  AnimatorCondition condition;
};

struct CompiledTransition {
  int from = -1;  // state index; -1: any state
  int to = 0;
  std::vector<CompiledCondition> conditions;
  bool has_exit_time = false;
  float exit_time = 0.0f;  // lengths of the source clip
  float duration = 0.0f;   // seconds
};

struct CompiledState {
  int clip = -1;  // index into the clips; -1: none
  float speed = 1.0f;
};

struct AnimatorData {
  const std::vector<AnimatorParameter>& parameters;
  const std::vector<AnimatorState>& states;
  const std::vector<AnimatorTransition>& transitions;
  const std::vector<AnimationClip>& clips;
  const std::string& default_state;  // empty: the first state
};

class AnimatorGraph {
 public:
  // Each problem found while compiling: the scene field it is in ("states") and what is wrong.
  using ProblemReport = std::function<void(std::string_view field, std::string_view message)>;

  // Every problem found is handed to `report`.
  void compile(const AnimatorData& data, const ProblemReport& report);

  int parameter_index(std::string_view name) const;  // -1 when there is none
  int state_index(std::string_view name) const;      // -1 when there is none
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<std::string>& state_names() const { return state_names_; }
  const std::vector<CompiledState>& states() const { return states_; }
  const std::vector<CompiledTransition>& transitions() const { return transitions_; }
  // Indices into transitions(), in list order: those from any state, and those from `state`, so that a
  // frame's check looks only at the transitions that can leave the current state.
  const std::vector<int>& transitions_from_any() const { return from_any_; }
  const std::vector<int>& transitions_from(int state) const {
    return from_state_[static_cast<std::size_t>(state)];
  }
  int default_state() const { return default_state_; }  // -1 without states

 private:
  std::vector<AnimatorParameter> parameters_;
  std::vector<std::string> state_names_;
  std::vector<CompiledState> states_;
  std::vector<CompiledTransition> transitions_;
  std::vector<int> from_any_;
  std::vector<std::vector<int>> from_state_;
  int default_state_ = -1;
};

}  // namespace hm::animation
