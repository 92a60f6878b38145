#include "environment/effectPlayVolume.h"

#include "platform/input/input.h"

namespace hm::game {

void effectPlayVolume::update() {
  if (!armed || !input::Input::get_key_down(input::Key::space)) return;
  particles::ParticleSystem* effect = effectToPlay.get();
  if (effect == nullptr) return;
  if (effect->is_playing()) effect->clear();
  effect->play();
}

void effectPlayVolume::on_trigger_enter(const engine::Contact& /*other*/) {
  armed = true;
}

// The first one out disarms the volume, even while another is still inside.
void effectPlayVolume::on_trigger_exit(const engine::Contact& /*other*/) {
  armed = false;
}

}  // namespace hm::game
