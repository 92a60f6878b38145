/*
 * Walks every curve of the given clips and reports each path that leads to no object below the
 * animated one, without changing anything.
 */
#include "platform/animation/clip_references.h"

#include <string>

#include "platform/engine/transform.h"

namespace hm::animation {

void check_clip_paths(const std::vector<AnimationClip>& clips, const engine::GameObject& animated,
                      engine::ReferenceCheck& report) {
  for (const AnimationClip& clip : clips) {
    for (const AnimationCurve& curve : clip.curves) {
      // An empty path means the animated object itself, as in ClipPlayback::bind, and so needs no
      // lookup.
      if (curve.path.empty() || animated.transform().find(curve.path) != nullptr) continue;
      report.broken("clips", "the clip \"" + clip.name + "\" animates \"" + curve.path +
                                 "\", which is not below the animated object");
    }
  }
}

}  // namespace hm::animation
