#pragma once
// An animation controller defined in scene data: parameters (ints, bools, triggers), states that play
// clips, and transitions between them on parameter conditions. Every frame the animator takes at most
// one transition (transitions from "any" state first, then those from the current state, each in list
// order; triggers a transition tests are cleared when it fires), then plays the current state's clip
// (a state just entered starts this frame):
// curves key objects below this one and events call operations on this object's components.
// A disabled animator neither evaluates nor plays; parameters set meanwhile wait for it.
//
// The controller is read when first used (the first frame or parameter call) and its clips bound to the
// objects below then; see docs/animation.md for the data format.

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_graph.h"
#include "platform/animation/animator_parameter.h"
#include "platform/animation/animator_state.h"
#include "platform/animation/animator_transition.h"
#include "platform/animation/clip_playback.h"
#include "platform/engine/component.h"
#include "platform/engine/reference_check.h"

namespace hm::animation {

class Animator : public engine::Component {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::vector<AnimationClip> clips;
  std::string default_state;  // empty: the first state

  void update() override;

  // Parameters by name. An unknown name, or one of another kind, logs a warning and changes nothing
  // (getters then answer 0 / false).
  void set_integer(std::string_view name, int value);
  int get_integer(std::string_view name);
  void set_bool(std::string_view name, bool value);
  bool get_bool(std::string_view name);
  void set_trigger(std::string_view name);
  void reset_trigger(std::string_view name);
  bool is_trigger_set(std::string_view name);

  // Jumps to a state at its start, without a blend. False (with a warning) for an unknown state.
  bool play(std::string_view state);

  // The asset check: states, transitions, conditions, the default state and the clips' curves must
  // name what this animator and the objects below it have.
  void check_references(engine::ReferenceCheck& report) const;

  // The current state's name; empty without states.
  std::string_view current_state();
  float state_time();  // seconds into the current state's clip

 private:
  void ensure_compiled();
  int* parameter(std::string_view name, ParameterKind kind);
  void enter(int state, float blend_seconds);
  bool take_transition();
  bool may_take(const CompiledTransition& transition) const;
  const AnimationClip* clip_of(int state) const;

  bool compiled_ = false;
  AnimatorGraph graph_;
  std::vector<int> values_;              // per parameter; bools and triggers 1 or 0
  std::vector<ClipPlayback> playbacks_;  // per clip
  int state_ = -1;
  ClipCursor cursor_;
  float blend_seconds_ = 0.0f;
  float blend_elapsed_ = 0.0f;
};

}  // namespace hm::animation
