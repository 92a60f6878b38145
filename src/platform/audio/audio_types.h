#pragma once
// Registers the audio components (AudioSource, AudioListener) and the clip loader of the asset
// cache, so scene data can name clips as {"asset": "sounds/shot.wav"}.

namespace hm::engine {
class Registry;
}

namespace hm::audio {

void register_audio_types(engine::Registry& registry);

}  // namespace hm::audio
