#pragma once
// Plays one clip onto the objects below an animated object: binds each curve's path to its object
// once, writes the clip's values at a time (optionally blended from captured values), and runs the
// clip's events over a span of clip time. Sampling allocates nothing.

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace hm::animation {

// Where a playing clip is.
struct ClipCursor {
  float time = 0.0f;    // seconds into the clip, wrapped for loops
  float played = 0.0f;  // seconds played since the clip started, not wrapped
  bool fresh = true;    // nothing played yet: events at time 0 are still due
};

class ClipPlayback {
 public:
  // Resolves the curves' paths below `root`; a path that names no object logs one warning (naming
  // `owner`) and its curve is skipped.
  void bind(const AnimationClip& clip, engine::GameObject& root, std::string_view owner);
  // The same with each curve's object found already (`targets`, one per curve; null where the path
  // names no object), for an animator that looks each path up once for all its clips.
  void bind(const AnimationClip& clip, std::span<engine::GameObject* const> targets,
            const engine::GameObject& root, std::string_view owner);

  // Remembers the bound properties' current values as the start of a blend.
  void capture(const AnimationClip& clip);

  // Writes the clip's values at `time` (seconds), mixed with the captured values: `weight` 1 is the
  // clip alone, 0 the captured values. Active flags switch at once.
  void sample(const AnimationClip& clip, float time, float weight) const;

  // Moves `cursor` on by `seconds` of clip time, runs the events passed on the components of `owner`'s
  // object (each once per pass of the clip, in clip order), then writes the values at the new time.
  // Loops wrap; other clips hold at their end. False as soon as an event destroys, disables or
  // deactivates `owner` (nothing more is done; the caller must not touch `owner` then).
  bool advance(const AnimationClip& clip, ClipCursor& cursor, float seconds, float weight,
               const engine::Component& owner);

 private:
  bool fire_events(const AnimationClip& clip, float from, float to, bool include_from,
                   const engine::Component& owner);

  std::vector<engine::ObjectHandle> targets_;    // per curve; empty when the path names nothing
  std::vector<engine::Vec3> captured_;           // per curve: position, Euler angles or scale
  std::vector<engine::Quat> captured_rotation_;  // per curve, for rotation curves
  std::vector<bool> unheard_;                    // per event: warned that no component has the operation
  mutable std::vector<std::size_t> key_hints_;   // per curve: the key after the last time sampled
};

}  // namespace hm::animation
