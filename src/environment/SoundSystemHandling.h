/*
 * Holds audio source handles beside clip lists and has no behaviour; only the order of declaration
 * shows which list belongs to which source.
 */
#pragma once
// Seven sound slots of a level, each an audio source with its clips; scene data only.

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::game {

class SoundSystemHandling : public engine::Component {
 public:
  engine::Handle<audio::AudioSource> gameWinAudioSource;
  std::vector<audio::ClipAsset> gameWinAudioClips;
  engine::Handle<audio::AudioSource> gameFailAudioSource;
  std::vector<audio::ClipAsset> gameFailAudioClips;
  engine::Handle<audio::AudioSource> gameStartAudioSource;
  std::vector<audio::ClipAsset> gameStartAudioClips;
  engine::Handle<audio::AudioSource> gameBoostUpAudioSource;
  std::vector<audio::ClipAsset> gameBoostUpAudioClips;
  engine::Handle<audio::AudioSource> gamePlayBGAudioSource;
  std::vector<audio::ClipAsset> gamePlayBGAudioClips;
  // This source and the list below it carry different prefixes, zombieWave and gameWave, yet form
  // one slot.
  engine::Handle<audio::AudioSource> zombieWaveAudioSource;
  std::vector<audio::ClipAsset> gameWaveAudioClips;
  // The prefixes differ here too: the clips are in gameAttackAudioClips.
  engine::Handle<audio::AudioSource> zombieAttackAudioSource;
  std::vector<audio::ClipAsset> gameAttackAudioClips;
};

}  // namespace hm::game
