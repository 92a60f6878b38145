/*
 * Compiles an animator's lists into one immutable graph and decides whether that graph still fits
 * a given set of lists. Compiling also collects the problems found and gives each distinct curve
 * path an index.
 */
#include "platform/animation/shared_animator_graph.h"

#include <algorithm>

namespace hm::animation {

std::shared_ptr<const SharedAnimatorGraph> SharedAnimatorGraph::compile(const AnimatorLists& lists) {
  auto shared = std::make_shared<SharedAnimatorGraph>();
  shared->graph_.compile({lists.parameters.items(), lists.states.items(), lists.transitions.items(),
                          lists.clips.items(), lists.default_state},
                         [&problems = shared->problems_](std::string_view, std::string_view message) {
                           problems.emplace_back(message);
                         });
  shared->curve_paths_.resize(lists.clips.size());
  for (std::size_t clip = 0; clip < lists.clips.size(); ++clip) {
    for (const AnimationCurve& curve : lists.clips[clip].curves) {
      auto known = std::find(shared->paths_.begin(), shared->paths_.end(), curve.path);
      // The insertion may move the vector's storage, so the iterator is replaced by the one
      // returned before the index is computed. If clip 0 animates A and B and clip 1 animates B
      // and C, the paths are A, B, C and the indices {0, 1} and {1, 2}.
      if (known == shared->paths_.end()) known = shared->paths_.insert(shared->paths_.end(), curve.path);
      shared->curve_paths_[clip].push_back(static_cast<int>(known - shared->paths_.begin()));
    }
  }
  // Holding the blocks keeps them alive, so no new block can take over an old address and pass for
  // it in compiled_from.
  shared->parameters_ = lists.parameters.block();
  shared->states_ = lists.states.block();
  shared->transitions_ = lists.transitions.block();
  shared->clips_ = lists.clips.block();
  shared->default_state_ = lists.default_state;
  return shared;
}

bool SharedAnimatorGraph::compiled_from(const AnimatorLists& lists) const {
  // Compares block identity, not contents: equal lists in separate blocks do not match.
  return lists.parameters.block() == parameters_ && lists.states.block() == states_ &&
         lists.transitions.block() == transitions_ && lists.clips.block() == clips_ &&
         lists.default_state == default_state_;
}

}  // namespace hm::animation
