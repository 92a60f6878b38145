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
// objects below then; see docs/animation.md for the data format. The lists are shared by the copies of
// one template, and so is the graph compiled from them (SharedAnimatorGraph): a level of zombies
// compiles each zombie template's controller once.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_graph.h"
#include "platform/animation/animator_parameter.h"
#include "platform/animation/animator_state.h"
#include "platform/animation/animator_transition.h"
#include "platform/animation/clip_playback.h"
#include "platform/animation/shared_animator_graph.h"
#include "platform/engine/component.h"
#include "platform/engine/reference_check.h"

namespace hm::animation {

class Animator : public engine::Component {
 public:
  engine::SharedList<AnimatorParameter> parameters;
  engine::SharedList<AnimatorState> states;
  engine::SharedList<AnimatorTransition> transitions;
  engine::SharedList<AnimationClip> clips;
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

  // A copy takes the graph its source compiled from the same lists (registered as the copy hook).
  void share_compiled(const Animator& source);

 private:
  AnimatorLists lists() const { return {parameters, states, transitions, clips, default_state}; }
  // The graph of the lists as they are now, compiled when they changed since it was made.
  const std::shared_ptr<const SharedAnimatorGraph>& compiled() const;
  const AnimatorGraph& graph() const { return running_->graph(); }
  void ensure_compiled();
  int* parameter(std::string_view name, ParameterKind kind);
  void enter(int state, float blend_seconds);
  bool take_transition();
  bool may_take(const CompiledTransition& transition) const;
  const AnimationClip* clip_of(int state) const;

  bool compiled_ = false;
  mutable std::shared_ptr<const SharedAnimatorGraph> latest_;  // of the lists as last compiled
  std::shared_ptr<const SharedAnimatorGraph> running_;         // the graph taken when first used
  std::vector<int> values_;                                    // per parameter; bools and triggers 1 or 0
  std::vector<ClipPlayback> playbacks_;                        // per clip
  int state_ = -1;
  ClipCursor cursor_;
  float blend_seconds_ = 0.0f;
  float blend_elapsed_ = 0.0f;
  // The state and values of the last frame that had no transition to take and no candidate waiting
  // for an exit time: while they stay the same the answer does, and the conditions are not tried.
  int settled_state_ = -1;
  std::vector<int> settled_values_;
};

}  // namespace hm::animation
