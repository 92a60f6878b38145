#pragma once
// An animator's lists compiled once for every animator that carries the same lists. The copies of one
// template share their list blocks (engine::SharedList), so they share one compiled graph too instead
// of each compiling its own when first used. The graph keeps the blocks it was compiled from, and so
// knows whether it still fits an animator's lists. Compiling logs nothing: the problems found are
// kept, for each animator to log under its own object's name when it is first used.
//
// It also lists the distinct paths the clips' curves animate, so that an animator looks each object
// up once however many clips animate it.

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_graph.h"
#include "platform/animation/animator_parameter.h"
#include "platform/animation/animator_state.h"
#include "platform/animation/animator_transition.h"
#include "platform/engine/shared_list.h"

namespace hm::animation {

// The scene data of an animator.
struct AnimatorLists {
  const engine::SharedList<AnimatorParameter>& parameters;
  const engine::SharedList<AnimatorState>& states;
  const engine::SharedList<AnimatorTransition>& transitions;
  const engine::SharedList<AnimationClip>& clips;
  const std::string& default_state;
};

class SharedAnimatorGraph {
 public:
  static std::shared_ptr<const SharedAnimatorGraph> compile(const AnimatorLists& lists);

  // Whether `lists` are the very lists this was compiled from (the same blocks, the same default).
  bool compiled_from(const AnimatorLists& lists) const;

  const AnimatorGraph& graph() const { return graph_; }
  const std::vector<std::string>& problems() const { return problems_; }
  // The distinct curve paths of all clips, in the order first met.
  const std::vector<std::string>& paths() const { return paths_; }
  // For each curve of clip `clip`, the index of its path in paths().
  const std::vector<int>& curve_paths(std::size_t clip) const { return curve_paths_[clip]; }

 private:
  AnimatorGraph graph_;
  std::vector<std::string> problems_;
  std::vector<std::string> paths_;
  std::vector<std::vector<int>> curve_paths_;
  std::shared_ptr<const void> parameters_;
  std::shared_ptr<const void> states_;
  std::shared_ptr<const void> transitions_;
  std::shared_ptr<const void> clips_;
  std::string default_state_;
};

}  // namespace hm::animation
