#include "platform/audio/audio_types.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/music_track.h"
#include "platform/engine/asset_cache.h"
#include "platform/engine/registry.h"

namespace hm::audio {

void register_audio_types(engine::Registry& registry) {
  // A sound that is missing or cannot be decoded plays as silence (the cache's stand-in, with its error
  // line): a broken sound leaves a level silent rather than unplayable.
  engine::AssetCache& cache = engine::AssetCache::instance();
  cache.register_stand_in<AudioClip>(std::make_shared<const AudioClip>(), "playing silence");
  cache.register_loader<AudioClip>(
      [](const std::filesystem::path& file, std::string& error) { return AudioClip::read(file, error); });

  registry.component<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("spatialBlend", &AudioSource::spatial_blend)
      .field("minDistance", &AudioSource::min_distance)
      .field("maxDistance", &AudioSource::max_distance)
      .field("playOnAwake", &AudioSource::play_on_awake)
      .operation("Play", &AudioSource::play)
      .operation("Stop", &AudioSource::stop);

  registry.component<AudioListener>("AudioListener");
  registry.component<MusicTrack>("MusicTrack");
}

}  // namespace hm::audio
