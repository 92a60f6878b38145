/*
 * Drives a clip's curves and events on live objects. Binding resolves each curve to an object
 * handle and captures the starting values; after that, advancing moves a cursor, fires the events
 * it passed and samples the curves at the new time. The per-curve arrays run parallel to the
 * clip's curves and the per-event flags to its events, so the clip passed in later calls must be
 * the one that was bound.
 */
#include "platform/animation/clip_playback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace hm::animation {

void ClipPlayback::bind(const AnimationClip& clip, engine::GameObject& root, std::string_view owner) {
  std::vector<engine::GameObject*> targets;
  targets.reserve(clip.curves.size());
  for (const AnimationCurve& curve : clip.curves) {
    // An empty path means the root itself. A failed lookup stays in the list as null, so that the
    // indices still match the curves.
    targets.push_back(curve.path.empty() ? &root : root.transform().find(curve.path));
  }
  bind(clip, targets, root, owner);
}

void ClipPlayback::bind(const AnimationClip& clip, std::span<engine::GameObject* const> targets,
                        const engine::GameObject& root, std::string_view owner) {
  // Everything is sized anew, so a second bind leaves no handles or warning flags from the clip
  // before.
  targets_.assign(clip.curves.size(), {});
  captured_.assign(clip.curves.size(), {});
  captured_rotation_.assign(clip.curves.size(), {});
  unheard_.assign(clip.events.size(), false);
  key_hints_.assign(clip.curves.size(), 0);
  for (std::size_t i = 0; i < clip.curves.size(); ++i) {
    engine::GameObject* target = i < targets.size() ? targets[i] : nullptr;
    if (target == nullptr) {
      engine::Log::warning(std::string(owner) + " on \"" + root.name() + "\": clip \"" + clip.name +
                           "\" animates \"" + clip.curves[i].path + "\", which is not below it");
      // The handle stays empty, which makes capture and sample pass over this curve.
      continue;
    }
    targets_[i] = target->handle();
  }
  // Gives a blend real starting values even if the caller never captures by itself.
  capture(clip);
}

void ClipPlayback::capture(const AnimationClip& clip) {
  for (std::size_t i = 0; i < targets_.size() && i < clip.curves.size(); ++i) {
    // Handles are resolved on every use, because an object may be destroyed while the clip still
    // plays.
    const engine::GameObject* target = targets_[i].get();
    if (target == nullptr) continue;
    const engine::Transform& t = target->transform();
    switch (clip.curves[i].property) {
      case CurveProperty::position:
        captured_[i] = t.local_position();
        break;
      case CurveProperty::rotation:
        captured_rotation_[i] = t.local_rotation();
        break;
      case CurveProperty::scale:
        captured_[i] = t.local_scale();
        break;
      case CurveProperty::active:
        break;
    }
  }
}

void ClipPlayback::sample(const AnimationClip& clip, float time, float weight) const {
  for (std::size_t i = 0; i < targets_.size() && i < clip.curves.size(); ++i) {
    engine::GameObject* target = targets_[i].get();
    if (target == nullptr) continue;
    const AnimationCurve& curve = clip.curves[i];
    // The hint belongs to this curve and is mutable, which lets the const sample carry it from one
    // call to the next.
    const engine::Vec3 value = curve.evaluate(time, key_hints_[i]);
    engine::Transform& t = target->transform();
    switch (curve.property) {
      case CurveProperty::position:
        t.set_local_position(engine::lerp(captured_[i], value, weight));
        break;
      case CurveProperty::rotation:
        // Rotations blend between quaternions rather than Euler angles. At full weight the
        // captured value has no influence, so the slerp is skipped.
        t.set_local_rotation(weight >= 1.0f
                                 ? engine::Quat::euler(value)
                                 : engine::slerp(captured_rotation_[i], engine::Quat::euler(value), weight));
        break;
      case CurveProperty::scale:
        t.set_local_scale(engine::lerp(captured_[i], value, weight));
        break;
      case CurveProperty::active: {
        // A flag cannot be blended, so weight is ignored here: any value other than 0 means
        // active. Setting it only on a change avoids repeating set_active every frame.
        const bool active = value.x != 0.0f;
        if (target->active_self() != active) target->set_active(active);
        break;
      }
    }
  }
}

bool ClipPlayback::advance(const AnimationClip& clip, ClipCursor& cursor, float seconds, float weight,
                           const engine::Component& owner) {
  const float duration = clip.duration();
  const float from = cursor.time;
  // Read before it is cleared: only the first advance includes its starting time, which lets an
  // event at time 0 run. Later calls leave the start out, as the previous call already covered it.
  const bool include_from = cursor.fresh;
  cursor.fresh = false;
  cursor.played += seconds;
  float to = cursor.time + seconds;
  // With a 2 s loop at 1.8 s, a step of 0.5 s gives 2.3: events after 1.8 up to 2.0 run, then
  // those from 0 to 0.3, and the cursor ends at 0.3. Landing exactly on 2.0 does not wrap until
  // the next step. The test for a duration above 0 keeps fmod from dividing by zero.
  if (clip.loop && duration > 0.0f && to > duration) {
    // A frame longer than the whole clip still runs each event once: the passes it skips are dropped.
    if (!fire_events(clip, from, duration, include_from, owner)) return false;
    to = std::fmod(to, duration);
    if (!fire_events(clip, 0.0f, to, true, owner)) return false;
  } else {
    // A clip that does not loop stays at its end. Further steps span from the end to the end,
    // which is an empty range, so its last event is not repeated.
    to = std::min(to, duration);
    if (!fire_events(clip, from, to, include_from, owner)) return false;
  }
  cursor.time = to;
  // Values are written after the events, so the clip has the last word on a property that an event
  // also changed.
  sample(clip, to, weight);
  return true;
}

bool ClipPlayback::fire_events(const AnimationClip& clip, float from, float to, bool include_from,
                               const engine::Component& owner) {
  // A handle, unlike the reference, can tell after a message whether the owner still exists.
  const engine::Handle<engine::Component> self(&owner);
  for (std::size_t i = 0; i < clip.events.size(); ++i) {
    const AnimationEvent& event = clip.events[i];
    const bool inside = (include_from ? event.time >= from : event.time > from) && event.time <= to;
    if (!inside) continue;
    engine::GameObject& object = owner.game_object();
    const int ran = owner.world().send_message(object, event.operation, event.argument);
    // The handle is tested first, because the owner may only be touched if the event did not
    // destroy it.
    if (!self || !owner.is_active_and_enabled()) return false;
    // Each event warns once per bind, however often the clip passes it.
    if (ran == 0 && i < unheard_.size() && !unheard_[i]) {
      unheard_[i] = true;
      engine::Log::warning("Animation event \"" + event.operation + "\" of clip \"" + clip.name + "\" on \"" +
                           object.name() + "\" has no receiver");
    }
  }
  return true;
}

}  // namespace hm::animation
