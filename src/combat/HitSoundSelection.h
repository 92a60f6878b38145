#pragma once
// Small actions bound to scene events on NPC models and panels: a random hit sound, removing,
// toggling and cloning objects, and the screen size from a drop-down. On a zombie it is also the
// body's sound chooser, so a bullet or blow landing on any of its parts sounds one of `hitSound`.

#include <cstdint>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/clip_chooser.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/random.h"

namespace hm::ui {
class Dropdown;
}

namespace hm::game {

class HitSoundSelection : public engine::Component, public audio::ClipChooser {
 public:
  enum class GameResolution : std::uint8_t { High = 0, Med = 1, Low = 2 };

  std::vector<audio::ClipAsset> hitSound;
  engine::Handle<audio::AudioSource> audioSource;  // configured for the scene's own use

  // A clip drawn uniformly from `hitSound`; an empty list gives no clip and an error line.
  audio::ClipAsset SelectSound();
  // The body's sound for a hit effect: a clip drawn uniformly from `hitSound` without a copy, from a
  // generator of its own (an effect's sound must not change the game's random numbers); null, with
  // SelectSound's error line, for an empty list.
  const audio::ClipAsset* choose_clip() override;
  void Destroy(engine::GameObject* gameObjectthis);
  void DeActivate(engine::GameObject* gameObject);     // toggles the object's own active flag
  void InstantiateObject(engine::GameObject* canvas);  // a copy at the template's stored placement
  void SetResolution(ui::Dropdown* resolutionSelection);

 private:
  const audio::ClipAsset* pick(engine::Random& random);

  engine::Random effect_random_;
};

}  // namespace hm::game
