/*
 * Matches the output's voices to what the sources say they are playing. Sources enter through
 * track(); at the end of each frame every live one is advanced first and then compared, playback
 * by playback, with the voice remembered for it. Sources are held by handle, so a destroyed one
 * shows up as null and its voices are stopped here.
 */
#include "platform/audio/audio_system.h"

#include "platform/audio/audio_listener.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace hm::audio {

AudioSystem::AudioSystem(std::unique_ptr<AudioOutput> output) : output_(std::move(output)) {}

AudioSystem* AudioSystem::current() {
  if (!engine::World::has_current()) return nullptr;
  return engine::World::current().find_system<AudioSystem>();
}

void AudioSystem::track(AudioSource& source) {
  tracked_.push_back(Tracked{engine::Handle<AudioSource>(&source), {}, {}});
}

// Brings one voice in line with one playback: an inactive playback stops it, a changed serial
// restarts it, and otherwise only the settings are refreshed.
void AudioSystem::sync(const AudioSource& source, const AudioSource::Playback& playback, float volume_scale,
                       bool loop, Voice& voice) {
  if (!playback.active) {
    if (voice.id != 0) output_->stop(voice.id);
    voice = {};
    return;
  }
  const VoiceSettings settings{
      source.volume * volume_scale, source.effective_pitch(),      loop,
      source.spatial_blend,         source.transform().position(), source.min_distance,
      source.max_distance};
  if (voice.serial != playback.serial) {
    if (voice.id != 0) output_->stop(voice.id);
    voice.id = output_->start(*playback.clip.get(), settings, static_cast<float>(playback.time));
    // Stored even when start() gave 0, so a sound that got no voice is not retried every frame;
    // its playback time still runs on.
    voice.serial = playback.serial;
    if (recording_)
      started_.push_back({playback.clip.path(), source.game_object().handle(), settings.position});
  } else if (voice.id != 0) {
    output_->update(voice.id, settings);
  }
}

void AudioSystem::silence(Tracked& tracked) {
  if (tracked.main.id != 0) output_->stop(tracked.main.id);
  for (Voice& shot : tracked.shots) {
    if (shot.id != 0) output_->stop(shot.id);
  }
  tracked.main = {};
  tracked.shots = {};
}

void AudioSystem::end_of_frame(engine::World& world) {
  const float seconds = world.clock().unscaled_delta_time();
  for (std::size_t i = 0; i < tracked_.size();) {
    Tracked& tracked = tracked_[i];
    AudioSource* source = tracked.source.get();
    if (source == nullptr) {
      silence(tracked);
      // The last entry fills the gap and i stays put, so the moved entry is handled next. Order in
      // the list carries no meaning.
      tracked_[i] = tracked_.back();
      tracked_.pop_back();
      continue;
    }
    source->advance(seconds);
    sync(*source, source->main_playback(), source->main_playback().volume_scale, source->loop, tracked.main);
    for (std::size_t s = 0; s < AudioSource::kMaxOneShots; ++s) {
      const AudioSource::Playback& shot = source->one_shot_playback(s);
      sync(*source, shot, shot.volume_scale, false, tracked.shots[s]);
    }
    // Checked after advance(), so a sound that ends in this frame releases its object now. The
    // entry itself goes on a later pass, when its handle gives null.
    if (source->removes_object_when_finished() && !source->is_playing() &&
        !source->game_object().is_being_destroyed()) {
      world.destroy(source->game_object());
    }
    ++i;
  }
  if (const AudioListener* listener = world.find_first_of_type<AudioListener>()) {
    output_->set_listener(listener->transform().position(), listener->transform().rotation());
  }
}

void AudioSystem::shutdown(engine::World& /*world*/) {
  for (Tracked& tracked : tracked_) silence(tracked);
}

}  // namespace hm::audio
