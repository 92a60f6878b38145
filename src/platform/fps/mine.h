#pragma once
// A mine: a trigger collider on its object; when the player or an NPC body part ("Flesh") enters it,
// it detonates at full damage over its whole radius, naming no attacker, and removes itself.

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/template_ref.h"

namespace hm::fps {

class Mine : public engine::Component {
 public:
  float radius = 4.0f;         // units
  float damage = 200.0f;       // hit points to everything within the radius
  float force = 900.0f;        // explosion force on loose bodies
  engine::TemplateRef effect;  // cloned where it blows up; removes itself
  audio::ClipAsset explosion_sound;

  void on_trigger_enter(const engine::Contact& other) override;
  // Operation "Detonate": blows up now (once).
  void Detonate();

 private:
  bool detonated_ = false;
};

}  // namespace hm::fps
