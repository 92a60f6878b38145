#pragma once
// One piece of music at a time. A MusicTrack plays the clip of the AudioSource on its object, looped;
// of the tracks on active objects, the one that became active last is heard and the others wait in
// silence. When it goes, the track below it starts again. So a panel that carries a track (the end
// theme's) replaces the chapter's music while it shows. Give the AudioSource `playOnAwake` false:
// the track starts it.

#include <cstddef>

#include "platform/engine/component.h"

namespace hm::audio {

class AudioSource;

class MusicTrack : public engine::Component {
 public:
  void on_enable() override;
  void on_disable() override;

  // The track heard now, or null.
  static const MusicTrack* heard();

 private:
  void start();
  void silence();
  AudioSource* source() const;
};

}  // namespace hm::audio
