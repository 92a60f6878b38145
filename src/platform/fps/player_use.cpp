/*
 * Finds the object the use action would reach and messages it. A ray along the view decides first;
 * if it yields nothing usable, the colliders around the camera are filtered by distance, flat
 * angle and obstruction, and the best aligned one wins. The prompt and the action share this
 * search, so they agree on the target.
 */
#include "platform/fps/player_use.h"

#include <cmath>
#include <numbers>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/player_vitals.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace hm::fps {
namespace {

bool is_usable(const engine::GameObject* object) {
  return object != nullptr && object->active_in_hierarchy() && object->compare_tag("Usable");
}

}  // namespace

void PlayerUse::update() {
  if (can_use() && input::Input::action_down(input::Action::use)) use();
}

bool PlayerUse::can_use() const {
  if (!is_active_and_enabled() || world().clock().time_scale() <= 0.0f) return false;
  const auto* vitals = game_object().get_component<PlayerVitals>();
  return vitals == nullptr || !vitals->is_dead();
}

// Does not ask can_use() itself; update() does so before calling it.
bool PlayerUse::use() {
  engine::GameObject* used = usable_in_reach();
  if (used == nullptr) return false;
  world().send_message_upwards(*used, "PickUpItem");
  return true;
}

engine::GameObject* PlayerUse::usable_in_reach() {
  const render::Camera* camera = render::Camera::main();
  if (camera == nullptr) return nullptr;
  const engine::Transform& eye_transform = camera->transform();
  const engine::Vec3 eye = eye_transform.position();
  const engine::Vec3 forward = eye_transform.forward();
  const physics::LayerMask others = ~physics::layer_bit(game_object().layer());
  physics::RaycastHit hit;
  if (physics::Physics::raycast(eye, forward, hit, use_distance, others, physics::TriggerQuery::collide) &&
      is_usable(hit.object)) {
    return hit.object;
  }

  const float flat_length = std::hypot(forward.x, forward.z);
  if (flat_length < 1e-4f) return nullptr;  // looking straight up or down: no "in front"
  const float min_flat_cos = std::cos(reach_angle * std::numbers::pi_v<float> / 180.0f);
  physics::Physics::overlap_sphere(eye, use_distance, nearby_, others);
  engine::GameObject* best = nullptr;
  // Below any cosine, so the first candidate that passes can win.
  float best_cos = -2.0f;
  for (physics::Collider* collider : nearby_) {
    engine::GameObject* object = &collider->game_object();
    if (!is_usable(object)) continue;
    const engine::Vec3 centre = (collider->bounds_min() + collider->bounds_max()) * 0.5f;
    const engine::Vec3 to = centre - eye;
    const float distance = to.length();
    const float flat = std::hypot(to.x, to.z);
    // The sphere also finds colliders it merely touches, whose centre can lie beyond reach.
    if (distance < 1e-4f || distance > use_distance) continue;
    // Height is left out of this angle: looking level along +z, a gun at (0.3, -1.6, 0.6) from the
    // eye has a flat cosine of 0.89 and passes the 0.71 of 45 degrees. One straight below has no
    // flat direction and skips the test.
    if (flat > 1e-4f && (to.x * forward.x + to.z * forward.z) / (flat * flat_length) < min_flat_cos) continue;
    const float view_cos = dot(to, forward) / (distance * forward.length());
    if (view_cos <= best_cos) continue;
    // Not through a wall: the first thing on the way must be a pickup.
    if (physics::Physics::raycast(eye, to, hit, distance + 0.05f, others, physics::TriggerQuery::collide) &&
        !is_usable(hit.object)) {
      // A ray that meets nothing, or another usable object first, does not rule the candidate out.
      continue;
    }
    best = object;
    best_cos = view_cos;
  }
  return best;
}

}  // namespace hm::fps
