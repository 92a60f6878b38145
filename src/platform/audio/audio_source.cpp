/*
 * Keeps the playback clock of one main clip and a fixed set of one-shot slots without touching a
 * device. play() and play_one_shot() only fill a Playback through begin(), and advance() later
 * moves, wraps or ends it. The audio system reads the active flag and serial afterwards to work
 * out which voices to start or stop.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"

namespace hm::audio {
namespace {

// Float frame times summed over a clip land a hair short of its exact length; this keeps a clip of
// n frames' length ending on frame n.
constexpr double kEndTolerance = 1e-6;

double clip_length(const ClipAsset& clip) {
  return clip ? static_cast<double>(clip->length()) : 0.0;
}

}  // namespace

void AudioSource::on_enable() {
  register_with_system();
  if (play_on_awake && clip) play();
}

void AudioSource::on_disable() {
  stop();
}

// With no audio system yet, the source stays unregistered and tries again at the next enable or
// play.
void AudioSource::register_with_system() {
  if (registered_) return;
  if (AudioSystem* system = AudioSystem::current()) {
    system->track(*this);
    registered_ = true;
  }
}

void AudioSource::begin(Playback& playback, const ClipAsset& what, float volume_scale) {
  playback.clip = what;
  playback.time = 0.0;
  playback.volume_scale = volume_scale;
  // One counter serves the main clip and the shots, so a lower serial means an earlier start. It
  // begins at 1, which differs from the 0 of an unused voice.
  playback.serial = next_serial_++;
  playback.active = what && !what->empty();
  playback.fresh = true;
}

void AudioSource::play() {
  register_with_system();
  begin(main_, clip, 1.0f);
}

void AudioSource::play_one_shot(const ClipAsset& one_shot, float volume_scale) {
  register_with_system();
  if (!one_shot || one_shot->empty()) return;
  auto slot = std::find_if(shots_.begin(), shots_.end(), [](const Playback& p) { return !p.active; });
  if (slot == shots_.end()) {
    slot = std::min_element(shots_.begin(), shots_.end(),
                            [](const Playback& a, const Playback& b) { return a.serial < b.serial; });
  }
  begin(*slot, one_shot, volume_scale);
}

void AudioSource::stop() {
  main_.active = false;
  main_.time = 0.0;
  for (Playback& shot : shots_) shot.active = false;
}

bool AudioSource::is_playing() const {
  return main_.active ||
         std::any_of(shots_.begin(), shots_.end(), [](const Playback& p) { return p.active; });
}

float AudioSource::time() const {
  return main_.active ? static_cast<float>(main_.time) : 0.0f;
}

float AudioSource::effective_pitch() const {
  return std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 10.0f) : 1.0f;
}

void AudioSource::advance(float seconds) {
  const double step = static_cast<double>(std::max(seconds, 0.0f)) * static_cast<double>(effective_pitch());
  const auto advance_one = [step](Playback& playback, bool looping) {
    if (!playback.active) return;
    // The voice starts at this time, so stepping now would skip the opening of the sound.
    if (playback.fresh) {
      playback.fresh = false;
      return;
    }
    const double length = clip_length(playback.clip);
    playback.time += step;
    if (playback.time + kEndTolerance < length) return;
    if (looping && length > 0.0) {
      // Carrying the remainder keeps loops in step: a 2 s clip at 2.02 s goes on from 0.02 s. A
      // time just short of the end, let through by the tolerance, is left unchanged by fmod, so
      // the next line sets it to 0.
      playback.time = std::fmod(playback.time, length);
      if (length - playback.time <= kEndTolerance) playback.time = 0.0;
    } else {
      playback.active = false;
      playback.time = 0.0;
    }
  };
  advance_one(main_, loop);
  for (Playback& shot : shots_) advance_one(shot, false);
}

}  // namespace hm::audio
