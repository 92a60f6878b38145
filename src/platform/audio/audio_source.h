#pragma once
// A sound emitter on a scene object: one clip that Play() starts from the beginning (and may loop),
// plus up to kMaxOneShots overlapping one-shot clips. The AudioSystem advances playback once per
// frame by the real (unscaled) frame time x pitch, so sounds go on while the game is paused or
// slowed; headless, the same clock runs with no device, so clips end and loop on the same frames.

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "platform/engine/asset.h"
#include "platform/engine/component.h"

namespace hm::audio {

using ClipAsset = engine::Asset<AudioClip>;

class AudioSource : public engine::Component {
 public:
  static constexpr std::size_t kMaxOneShots = 8;  // a ninth one-shot replaces the oldest

  ClipAsset clip;               // what play() plays
  float volume = 1.0f;          // 0 (silent) to 1 (full)
  float pitch = 1.0f;           // playback speed; 2 halves the clip's length; 0 holds it; kept within 0..10
  bool loop = false;            // play() repeats the clip until stop()
  float spatial_blend = 0.0f;   // 0 plays flat, 1 positions the sound at the object
  float min_distance = 1.0f;    // units; full volume within it
  float max_distance = 500.0f;  // units; the sound gets no quieter beyond it
  bool play_on_awake = true;    // play() each time the source becomes enabled, when it has a clip

  void on_enable() override;
  void on_disable() override;  // stops everything it plays

  // Starts `clip` from its beginning (replacing what play() played before).
  void play();
  // Plays `one_shot` once on top of whatever else plays, at volume x `volume_scale`.
  void play_one_shot(const ClipAsset& one_shot, float volume_scale = 1.0f);
  void stop();  // the clip and every one-shot
  // True while the clip or any one-shot is still sounding.
  bool is_playing() const;
  float time() const;  // seconds into the clip started by play(), at its own speed; 0 when stopped

  // --- For the AudioSystem -------------------------------------------------------------------
  struct Playback {
    ClipAsset clip;
    double time = 0.0;  // seconds into the clip
    float volume_scale = 1.0f;
    std::uint32_t serial = 0;  // changes with every start, so the system knows to restart its voice
    bool active = false;
    bool fresh = false;  // started this frame: it does not advance until the next
  };
  // Moves playback on by `seconds` of real time x pitch; ends clips that run out.
  void advance(float seconds);
  const Playback& main_playback() const { return main_; }
  const Playback& one_shot_playback(std::size_t slot) const { return shots_[slot]; }
  float effective_pitch() const;
  // The object is destroyed once nothing plays any more (temporary one-shot sources).
  void remove_object_when_finished() { remove_when_finished_ = true; }
  bool removes_object_when_finished() const { return remove_when_finished_; }

 private:
  void begin(Playback& playback, const ClipAsset& what, float volume_scale);
  void register_with_system();

  Playback main_;
  std::array<Playback, kMaxOneShots> shots_{};
  std::uint32_t next_serial_ = 1;
  bool registered_ = false;
  bool remove_when_finished_ = false;
};

}  // namespace hm::audio
