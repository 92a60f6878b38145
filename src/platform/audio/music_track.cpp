/*
 * Keeps one process-wide list of enabled tracks, in the order they were enabled. Enabling silences
 * the last entry and appends the new track; disabling the last entry restarts the one before it,
 * from the beginning of its clip.
 */
#include "platform/audio/music_track.h"

#include <algorithm>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"

namespace hm::audio {

namespace {

// Active tracks, the one heard last. A world disables its components before destroying them, so no
// entry outlives its track.
std::vector<MusicTrack*>& active_tracks() {
  static std::vector<MusicTrack*> tracks;
  return tracks;
}

}  // namespace

void MusicTrack::on_enable() {
  std::vector<MusicTrack*>& tracks = active_tracks();
  // A second entry would survive the single erase in on_disable() and leave a dangling pointer.
  if (std::find(tracks.begin(), tracks.end(), this) != tracks.end()) return;
  if (!tracks.empty()) tracks.back()->silence();
  tracks.push_back(this);
  start();
}

void MusicTrack::on_disable() {
  std::vector<MusicTrack*>& tracks = active_tracks();
  const auto at = std::find(tracks.begin(), tracks.end(), this);
  if (at == tracks.end()) return;
  // Worked out before erase() invalidates the iterator. With tracks A, B, C, removing B restarts
  // nothing, while removing C restarts B.
  const bool was_heard = at + 1 == tracks.end();
  tracks.erase(at);
  silence();
  if (was_heard && !tracks.empty()) tracks.back()->start();
}

const MusicTrack* MusicTrack::heard() {
  const std::vector<MusicTrack*>& tracks = active_tracks();
  return tracks.empty() ? nullptr : tracks.back();
}

void MusicTrack::start() {
  if (AudioSource* speaker = source()) {
    speaker->loop = true;
    speaker->play();
  }
}

void MusicTrack::silence() {
  if (AudioSource* speaker = source()) speaker->stop();
}

AudioSource* MusicTrack::source() const {
  return game_object().get_component<AudioSource>();
}

}  // namespace hm::audio
