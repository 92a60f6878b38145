#include "platform/fps/player_use.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/player_vitals.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace hm::fps {

void PlayerUse::update() {
  if (world().clock().time_scale() <= 0.0f) return;
  if (const auto* vitals = game_object().get_component<PlayerVitals>();
      vitals != nullptr && vitals->is_dead())
    return;
  if (input::Input::action_down(input::Action::use)) use();
}

bool PlayerUse::use() {
  const render::Camera* camera = render::Camera::main();
  if (camera == nullptr) return false;
  const engine::Transform& eye = camera->transform();
  physics::RaycastHit hit;
  const physics::LayerMask others = ~physics::layer_bit(game_object().layer());
  if (!physics::Physics::raycast(eye.position(), eye.forward(), hit, use_distance, others,
                                 physics::TriggerQuery::collide)) {
    return false;
  }
  engine::GameObject* used = hit.object;
  if (used == nullptr || !used->compare_tag("Usable")) return false;
  world().send_message_upwards(*used, "PickUpItem");
  return true;
}

}  // namespace hm::fps
