#pragma once
// A thrown explosive (a grenade): it detonates `fuse_time` seconds of game time after it appears,
// then removes itself. The blast hits as Blast describes, with this object as the attacker.

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/template_ref.h"

namespace hm::fps {

class Explosive : public engine::Component {
 public:
  float fuse_time = 3.0f;      // game seconds from the throw to the blast
  float radius = 6.0f;         // units
  float damage = 150.0f;       // hit points at the centre, falling off to 0 at the radius
  float force = 700.0f;        // explosion force on loose bodies
  engine::TemplateRef effect;  // cloned where it blows up (fire, smoke); removes itself
  audio::ClipAsset explosion_sound;

  void start() override;
  // Operation "Detonate": blows up now (once).
  void Detonate();

 private:
  bool detonated_ = false;
};

}  // namespace hm::fps
