/*
 * Registers the two animation components with the engine's registry, tying scene field names and
 * operation names to C++ members.
 */
#include "platform/animation/animation_types.h"

#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/engine/registry.h"

namespace hm::animation {

void register_animation_types(engine::Registry& registry) {
  // The field names are also the ones AnimatorGraph::compile reports problems under, such as
  // "defaultState", so rename both together.
  registry.component<Animator>("Animator")
      .field("parameters", &Animator::parameters)
      .field("states", &Animator::states)
      .field("transitions", &Animator::transitions)
      .field("clips", &Animator::clips)
      .field("defaultState", &Animator::default_state)
      .operation("SetTrigger", &Animator::set_trigger)
      .operation("ResetTrigger", &Animator::reset_trigger)
      .operation("Play", &Animator::play)
      .references(&Animator::check_references)
      .copied(&Animator::share_compiled);

  // "Play" is also an operation of Animator, where it takes a state name. No copy hook is
  // registered here.
  registry.component<Animation>("Animation")
      .field("clip", &Animation::clip)
      .field("clips", &Animation::clips)
      .field("playAutomatically", &Animation::play_automatically)
      .operation("Play", &Animation::play)
      .operation("PlayClip", &Animation::play_clip)
      .operation("Stop", &Animation::stop)
      .references(&Animation::check_references);
}

}  // namespace hm::animation
