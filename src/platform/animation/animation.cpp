/*
 * Plays one clip at a time, chosen by its index in the clip list. play_clip() binds the clips on
 * first use, selects one and resets the cursor; update() then advances that cursor through the
 * clip's playback until a clip that does not loop reaches its end.
 */
#include "platform/animation/animation.h"

#include <string>

#include "platform/animation/clip_references.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace hm::animation {

void Animation::start() {
  if (play_automatically && !clip.empty()) play();
}

void Animation::update() {
  if (playing_ < 0) return;
  const std::size_t index = static_cast<std::size_t>(playing_);
  const AnimationClip& playing = clips[index];
  if (!playbacks_[index].advance(playing, cursor_, world().clock().delta_time(), 1.0f, *this)) return;
  if (!playing.loop && cursor_.time >= playing.duration()) playing_ = -1;
}

bool Animation::play() {
  return play_clip(clip);
}

bool Animation::play_clip(std::string_view name) {
  bind();
  // The first clip of that name wins if names repeat. An unknown name leaves whatever is playing
  // untouched.
  for (std::size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].name != name) continue;
    playing_ = static_cast<int>(i);
    cursor_ = {};
    return true;
  }
  engine::Log::warning("Animation on \"" + game_object().name() + "\": no clip \"" + std::string(name) +
                       "\"");
  return false;
}

void Animation::stop() {
  playing_ = -1;
}

void Animation::bind() {
  if (bound_) return;
  bound_ = true;
  // Playbacks pair with clips by index and are built once, so the clip list must keep its size and
  // order after the first play.
  playbacks_.assign(clips.size(), {});
  for (std::size_t i = 0; i < clips.size(); ++i) playbacks_[i].bind(clips[i], game_object(), "Animation");
}

void Animation::check_references(engine::ReferenceCheck& report) const {
  bool found = clip.empty();
  for (const AnimationClip& candidate : clips) found = found || candidate.name == clip;
  if (!found) report.broken("clip", "the default clip \"" + clip + "\" is not one of the clips");
  check_clip_paths(clips, game_object(), report);
}

}  // namespace hm::animation
