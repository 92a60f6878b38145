/*
 * Polls the left mouse button on each update and moves between two states. With the button down
 * and nothing held, it casts a ray and tries to grab a body; while one is held, it moves that body
 * to the point under the pointer and logs the position. With the button up, it ends the drag.
 */
#include "combat/DragRigidbodyPlain.h"

#include <cstdio>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace hm::game {
namespace {

// Looks the body up again on each use, so an object destroyed during a drag gives null.
physics::Rigidbody* body_of(const engine::ObjectHandle& handle) {
  const engine::GameObject* object = handle.get();
  return object != nullptr ? object->get_component<physics::Rigidbody>() : nullptr;
}

}  // namespace

void DragRigidbodyPlain::update() {
  if (!input::Input::get_mouse_button(input::MouseButton::left)) {
    if (physics::Rigidbody* body = body_of(draggingObject)) body->is_kinematic = false;
    isDragging = false;
    return;
  }
  const render::Camera* camera = render::Camera::main();
  if (camera == nullptr) return;
  const engine::Vec2 pointer = input::Input::pointer_position();
  if (!isDragging) {
    const render::Ray ray = camera->screen_point_to_ray({pointer.x, pointer.y, 0.0f});
    physics::RaycastHit hit;
    if (!physics::Physics::raycast(ray.origin, ray.direction, hit) || hit.object == nullptr) return;
    auto* body = hit.object->get_component<physics::Rigidbody>();
    if (body == nullptr) return;
    // Reach is measured from this object, not from the camera.
    if (engine::distance(hit.object->transform().position(), transform().position()) > catchingDistance)
      return;
    // Kinematic, so that gravity and collisions don't pull the body away from the pointer.
    body->is_kinematic = true;
    draggingObject = hit.object->handle();
    isDragging = true;
    return;
  }
  // The third coordinate is the depth in front of the camera.
  const engine::Vec3 held = camera->screen_to_world_point({pointer.x, pointer.y, catchingDistance});
  if (physics::Rigidbody* body = body_of(draggingObject)) body->move_position(held);
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(held.x),
                static_cast<double>(held.y), static_cast<double>(held.z));
  engine::Log::info(text);
}

}  // namespace hm::game
