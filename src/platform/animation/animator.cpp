/*
 * Runs an animator controller: it takes a compiled graph on first use, then each frame takes at
 * most one transition and advances the current state's clip. Updates, parameter calls and state
 * queries go through ensure_compiled, which fills the parameter values, binds one playback per
 * clip and enters the default state. State changes pass through enter, which resets the cursor and
 * the blend. Parameters live as ints in values_, indexed as in the graph: setters write them and
 * take_transition reads them on a later update.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <string>

#include "platform/animation/clip_references.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace hm::animation {

namespace {

const char* kind_name(ParameterKind kind) {
  switch (kind) {
    case ParameterKind::integer:
      return "an int";
    case ParameterKind::boolean:
      return "a bool";
    case ParameterKind::trigger:
      return "a trigger";
  }
  return "an int";
}

}  // namespace

void Animator::update() {
  ensure_compiled();
  if (state_ < 0) return;
  // Comes before the state is looked up, since it may change state_ and the blend.
  take_transition();

  const float seconds = world().clock().delta_time();
  const CompiledState& state = graph().states()[static_cast<std::size_t>(state_)];
  float weight = 1.0f;
  // The blend runs on clock time, not scaled by the state's speed. With a 0.5 s blend and 0.125 s
  // frames the weight goes 0.25, 0.5, 0.75, 1; at 1 the blend is switched off.
  if (blend_seconds_ > 0.0f) {
    blend_elapsed_ += seconds;
    weight = std::min(1.0f, blend_elapsed_ / blend_seconds_);
    if (weight >= 1.0f) blend_seconds_ = 0.0f;
  }
  // A state without a clip still uses up its blend time but plays nothing.
  if (state.clip < 0) return;
  const std::size_t clip = static_cast<std::size_t>(state.clip);
  playbacks_[clip].advance(clips[clip], cursor_, seconds * state.speed, weight, *this);
}

void Animator::set_integer(std::string_view name, int value) {
  if (int* slot = parameter(name, ParameterKind::integer)) *slot = value;
}

int Animator::get_integer(std::string_view name) {
  const int* slot = parameter(name, ParameterKind::integer);
  return slot != nullptr ? *slot : 0;
}

void Animator::set_bool(std::string_view name, bool value) {
  if (int* slot = parameter(name, ParameterKind::boolean)) *slot = value ? 1 : 0;
}

bool Animator::get_bool(std::string_view name) {
  const int* slot = parameter(name, ParameterKind::boolean);
  return slot != nullptr && *slot != 0;
}

void Animator::set_trigger(std::string_view name) {
  // Stays set until a transition that tests it fires or reset_trigger clears it.
  if (int* slot = parameter(name, ParameterKind::trigger)) *slot = 1;
}

void Animator::reset_trigger(std::string_view name) {
  if (int* slot = parameter(name, ParameterKind::trigger)) *slot = 0;
}

bool Animator::is_trigger_set(std::string_view name) {
  const int* slot = parameter(name, ParameterKind::trigger);
  return slot != nullptr && *slot != 0;
}

bool Animator::play(std::string_view state) {
  ensure_compiled();
  const int index = graph().state_index(state);
  if (index < 0) {
    engine::Log::warning("Animator on \"" + game_object().name() + "\": no state \"" + std::string(state) +
                         "\"");
    return false;
  }
  // A running blend is dropped. Playing the current state restarts it; parameters and set triggers
  // are kept.
  enter(index, 0.0f);
  return true;
}

std::string_view Animator::current_state() {
  ensure_compiled();
  // The view points into the running graph's names, so it is not a copy.
  return state_ >= 0 ? std::string_view(graph().state_names()[static_cast<std::size_t>(state_)])
                     : std::string_view();
}

float Animator::state_time() {
  ensure_compiled();
  return cursor_.time;
}

void Animator::check_references(engine::ReferenceCheck& report) const {
  // A separate graph, so the check leaves the running one and its playbacks alone.
  AnimatorGraph graph;
  graph.compile(
      {parameters.items(), states.items(), transitions.items(), clips.items(), default_state},
      [&report](std::string_view field, std::string_view message) { report.broken(field, message); });
  check_clip_paths(clips.items(), game_object(), report);
}

void Animator::share_compiled(const Animator& source) {
  // Sets only latest_. compiled() still compares it with this animator's own lists, so a copy
  // whose lists have changed compiles its own graph.
  latest_ = source.compiled();
}

const std::shared_ptr<const SharedAnimatorGraph>& Animator::compiled() const {
  if (!latest_ || !latest_->compiled_from(lists())) latest_ = SharedAnimatorGraph::compile(lists());
  return latest_;
}

void Animator::ensure_compiled() {
  // The setup runs once: later calls return here, and running_ stays the graph taken then even if
  // compiled() would now make a newer one.
  if (compiled_) return;
  compiled_ = true;
  running_ = compiled();
  engine::GameObject& root = game_object();
  if (!running_->problems().empty()) {
    const std::string where = "Animator on \"" + root.name() + "\": ";
    for (const std::string& problem : running_->problems()) engine::Log::error(where + problem);
  }
  values_.clear();
  for (const AnimatorParameter& p : graph().parameters()) values_.push_back(p.default_value);
  // Each distinct path is looked up once, then each clip binds its curves to what was found.
  const std::vector<std::string>& paths = running_->paths();
  std::vector<engine::GameObject*> found(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    found[i] = paths[i].empty() ? &root : root.transform().find(paths[i]);
  }
  // Playbacks share the index of their clip, because CompiledState::clip is used to index both
  // lists.
  playbacks_.assign(clips.size(), {});
  std::vector<engine::GameObject*> targets;
  for (std::size_t i = 0; i < clips.size(); ++i) {
    targets.clear();
    // Keeps the order of curve_paths, repeats included: for entries 0, 2, 0 the first and third
    // targets are the same object.
    for (const int path : running_->curve_paths(i)) targets.push_back(found[static_cast<std::size_t>(path)]);
    playbacks_[i].bind(clips[i], targets, root, "Animator");
  }
  if (graph().default_state() >= 0) enter(graph().default_state(), 0.0f);
}

int* Animator::parameter(std::string_view name, ParameterKind kind) {
  ensure_compiled();
  const int index = graph().parameter_index(name);
  if (index < 0) {
    engine::Log::warning("Animator on \"" + game_object().name() + "\": no parameter \"" + std::string(name) +
                         "\"");
    return nullptr;
  }
  const std::size_t at = static_cast<std::size_t>(index);
  if (graph().parameters()[at].kind != kind) {
    engine::Log::warning("Animator on \"" + game_object().name() + "\": the parameter \"" +
                         std::string(name) + "\" is not " + kind_name(kind));
    return nullptr;
  }
  // Points into values_, so callers use it at once and do not keep it.
  return &values_[at];
}

// `state` must be a valid index, as it is used unchecked. Only a blend into a state with a clip
// needs capture, which runs before that clip advances in its new state.
void Animator::enter(int state, float blend_seconds) {
  state_ = state;
  cursor_ = {};
  blend_seconds_ = blend_seconds;
  blend_elapsed_ = 0.0f;
  const CompiledState& compiled = graph().states()[static_cast<std::size_t>(state)];
  if (blend_seconds > 0.0f && compiled.clip >= 0) {
    const std::size_t clip = static_cast<std::size_t>(compiled.clip);
    playbacks_[clip].capture(clips[clip]);
  }
}

bool Animator::take_transition() {
  // Skips the search when neither the state nor a value has changed since a frame that found
  // nothing to take.
  if (state_ == settled_state_ && values_ == settled_values_) return false;
  const std::vector<CompiledTransition>& all = graph().transitions();
  bool timed = false;
  for (const std::vector<int>* candidates :
       {&graph().transitions_from_any(), &graph().transitions_from(state_)}) {
    for (const int index : *candidates) {
      const CompiledTransition& transition = all[static_cast<std::size_t>(index)];
      // Noted before may_take, so a transition still waiting for its exit time counts.
      timed = timed || transition.has_exit_time;
      if (!may_take(transition)) continue;
      for (const CompiledCondition& condition : transition.conditions) {
        const std::size_t at = static_cast<std::size_t>(condition.parameter);
        // Clears only the triggers this transition tests; others stay set for later transitions.
        if (graph().parameters()[at].kind == ParameterKind::trigger) values_[at] = 0;
      }
      enter(transition.to, transition.duration);
      return true;
    }
  }
  // -1 never equals the current state here, so with an exit time among the candidates the next
  // frame searches again: passing time can change the answer while the values stay the same.
  settled_state_ = timed ? -1 : state_;
  if (!timed) settled_values_ = values_;
  return false;
}

bool Animator::may_take(const CompiledTransition& transition) const {
  // An "any" transition into the current state would restart it every frame its conditions hold.
  if (transition.from < 0 ? transition.to == state_ : transition.from != state_) return false;
  if (transition.has_exit_time) {
    const AnimationClip* clip = clip_of(state_);
    const float duration = clip != nullptr ? clip->duration() : 0.0f;
    // Compared in clip lengths: 1.5 s played of a 2 s clip gives 0.75, enough for an exit time of
    // 0.75. Without a clip, or with one of zero length, the state counts as played through once.
    const float normalized = duration > 0.0f ? cursor_.played / duration : 1.0f;
    if (normalized < transition.exit_time) return false;
  }
  // True for an empty list, so a transition without conditions fires as soon as the checks above
  // pass.
  return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                     [this](const CompiledCondition& c) {
                       return c.condition.holds(values_[static_cast<std::size_t>(c.parameter)]);
                     });
}

const AnimationClip* Animator::clip_of(int state) const {
  const int clip = graph().states()[static_cast<std::size_t>(state)].clip;
  return clip >= 0 ? &clips[static_cast<std::size_t>(clip)] : nullptr;
}

}  // namespace hm::animation
