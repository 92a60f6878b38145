#pragma once
// The asset check of the clips an Animator or an Animation holds: every curve must key an object that
// is below the animated one, as the game would otherwise skip the curve with only a warning.

#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reference_check.h"

namespace hm::animation {

void check_clip_paths(const std::vector<AnimationClip>& clips, const engine::GameObject& animated,
                      engine::ReferenceCheck& report);

}  // namespace hm::animation
