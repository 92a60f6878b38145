#include "platform/fps/fps_types.h"

#include "platform/fps/camera_rig.h"
#include "platform/fps/fps_combat_types.h"
#include "platform/fps/look_controller.h"
#include "platform/fps/player_motor.h"
#include "platform/fps/player_use.h"
#include "platform/fps/player_vitals.h"
#include "platform/fps/screen_fade.h"
#include "platform/fps/weapon_pivot.h"

namespace hm::fps {

void register_fps_types(engine::Registry& registry) {
  register_player_vitals(registry);
  register_player_motor(registry);
  register_look_controller(registry);
  register_camera_rig(registry);
  register_weapon_pivot(registry);
  register_player_use(registry);
  register_screen_fade(registry);
  register_fps_combat_types(registry);
}

}  // namespace hm::fps
