#pragma once
// Legacy clip playback: a list of clips and a default one, played on request (or when the component
// starts, with play_automatically) without states or parameters. Clips key the objects below this one
// and run their events on this object's components, as an animator's do.

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/clip_playback.h"
#include "platform/engine/component.h"
#include "platform/engine/reference_check.h"

namespace hm::animation {

class Animation : public engine::Component {
 public:
  std::string clip;  // the default clip's name
  std::vector<AnimationClip> clips;
  bool play_automatically = true;  // play the default clip when the component starts

  void start() override;
  void update() override;

  // Plays the default clip from its start. False (with a warning) when it names no clip.
  bool play();
  // Plays the named clip from its start. False (with a warning) when there is none of that name.
  bool play_clip(std::string_view name);
  void stop();  // leaves the objects as the clip last put them
  // The asset check: the default clip must be one of the clips, and their curves must key objects
  // below this one.
  void check_references(engine::ReferenceCheck& report) const;
  // True from play until a clip that does not loop has reached its end, or stop.
  bool is_playing() const { return playing_ >= 0; }

 private:
  void bind();

  bool bound_ = false;
  std::vector<ClipPlayback> playbacks_;  // per clip
  int playing_ = -1;
  ClipCursor cursor_;
};

}  // namespace hm::animation
