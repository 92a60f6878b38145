/*
 * Compiles an animator's scene lists into index-based tables. Parameters and states are gathered
 * first, because transitions are resolved against them; the kept transitions are then grouped by
 * source state. Problems go to the report callback and compiling carries on, so one run can report
 * several.
 */
#include "platform/animation/animator_graph.h"

namespace hm::animation {

namespace {

// Flag modes go with bools and triggers, the comparing modes with ints; both sides must agree.
bool suits(ConditionMode mode, ParameterKind kind) {
  const bool flag_mode = mode == ConditionMode::if_true || mode == ConditionMode::if_false;
  return flag_mode == (kind != ParameterKind::integer);
}

}  // namespace

void AnimatorGraph::compile(const AnimatorData& data, const ProblemReport& report) {
  // Emptied first, because the duplicate tests below search what has been added so far.
  parameters_.clear();
  state_names_.clear();
  states_.clear();
  transitions_.clear();

  for (const AnimatorParameter& parameter : data.parameters) {
    if (parameter_index(parameter.name) >= 0) {
      report("parameters",
             "the parameter \"" + parameter.name + "\" is declared twice; the second is ignored");
      // Dropped entries shift later indices: Idle, Idle, Run compiles to Idle 0 and Run 1. The
      // same goes for states, so compiled indices may differ from scene list positions.
      continue;
    }
    parameters_.push_back(parameter);
  }

  for (const AnimatorState& state : data.states) {
    if (state_index(state.name) >= 0) {
      report("states", "the state \"" + state.name + "\" is declared twice; the second is ignored");
      continue;
    }
    CompiledState compiled{-1, state.speed};
    // The clip index is the position in data.clips. The loop runs to the end, so among clips of
    // the same name the last one is taken.
    for (std::size_t i = 0; i < data.clips.size() && !state.clip.empty(); ++i) {
      if (data.clips[i].name == state.clip) compiled.clip = static_cast<int>(i);
    }
    if (!state.clip.empty() && compiled.clip < 0) {
      // The state is kept with clip -1: it can still be entered and left, but plays nothing.
      report("states", "the state \"" + state.name + "\" plays the unknown clip \"" + state.clip + "\"");
    }
    state_names_.push_back(state.name);
    states_.push_back(compiled);
  }

  for (const AnimatorTransition& transition : data.transitions) {
    const std::string label = "the transition " + transition.from + " -> " + transition.to;
    CompiledTransition compiled;
    compiled.from = transition.from == kAnyState ? -1 : state_index(transition.from);
    compiled.to = state_index(transition.to);
    // -1 stands both for any state and for a name not found, so the source name is checked again
    // to tell them apart.
    if ((transition.from != kAnyState && compiled.from < 0) || compiled.to < 0) {
      report("transitions", label + " names an unknown state; it is left out");
      continue;
    }
    bool usable = true;
    for (const AnimatorCondition& condition : transition.conditions) {
      const int parameter = parameter_index(condition.parameter);
      if (parameter < 0) {
        report("transitions",
               label + " tests the unknown parameter \"" + condition.parameter + "\"; it is left out");
        usable = false;
        break;
      }
      if (!suits(condition.mode, parameters_[static_cast<std::size_t>(parameter)].kind)) {
        report("transitions", label + " tests \"" + condition.parameter +
                                  "\" with a mode that does not suit its kind; it is left out");
        // The break leaves only the inner loop; this flag makes the outer one skip the whole
        // transition, since dropping just the condition would let it fire too easily.
        usable = false;
        break;
      }
      compiled.conditions.push_back({parameter, condition});
    }
    if (!usable) continue;
    compiled.has_exit_time = transition.has_exit_time;
    compiled.exit_time = transition.exit_time;
    compiled.duration = transition.duration;
    transitions_.push_back(std::move(compiled));
  }
  from_any_.clear();
  // One list per state, even if empty, so transitions_from can index with any valid state. For any
  // -> B, A -> B, A -> C, from_any_ holds 0 and A's list holds 1 and 2.
  from_state_.assign(states_.size(), {});
  for (std::size_t i = 0; i < transitions_.size(); ++i) {
    const int from = transitions_[i].from;
    (from < 0 ? from_any_ : from_state_[static_cast<std::size_t>(from)]).push_back(static_cast<int>(i));
  }

  default_state_ = states_.empty() ? -1 : 0;
  if (!data.default_state.empty()) {
    const int named = state_index(data.default_state);
    if (named >= 0) {
      default_state_ = named;
    } else {
      report("defaultState",
             "the default state \"" + data.default_state + "\" is unknown; the first state is used");
    }
  }
}

int AnimatorGraph::parameter_index(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorGraph::state_index(std::string_view name) const {
  for (std::size_t i = 0; i < state_names_.size(); ++i) {
    if (state_names_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace hm::animation
