/*
 * Lets the player drag this object over a horizontal plane with the mouse. The start step finds
 * the body and camera, and without a camera the object stays inactive. Update only switches
 * dragging on and off, while fixed_update does the moving in step with the physics. A press saves
 * the body's settings and lifts it, and the release restores them. Collision callbacks keep a
 * count that slows the drag while the object touches more than usual.
 */
#include "combat/Dragable.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace hm::game {

void Dragable::start() {
  myRigidbody = game_object().get_component<physics::Rigidbody>();
  myTransform = object_handle();
  if (!cam) cam = render::Camera::main();
  const render::Camera* camera = cam.get();
  if (camera == nullptr) {
    engine::Log::error("Can't find camera tagged MainCamera");
    return;
  }
  camTransform = camera->object_handle();
  // Squared once so that fixed_update can compare lengths without a square root; a later change to
  // moveLimit does not reach this value.
  sqrMoveLimit = moveLimit * moveLimit;
  ready_ = true;
}

// The engine reports no pointer presses on colliders, so the object asks the pointer itself.
void Dragable::update() {
  if (!ready_) return;
  if (!canMove && input::Input::get_mouse_button_down(input::MouseButton::left) && pointer_is_on_me())
    OnMouseDown();
  else if (canMove && input::Input::get_mouse_button_up(input::MouseButton::left))
    OnMouseUp();
}

void Dragable::fixed_update() {
  physics::Rigidbody* body = myRigidbody.get();
  const render::Camera* camera = cam.get();
  if (!canMove || body == nullptr || camera == nullptr) return;
  // Speed gathered from collisions would otherwise add to the drag.
  body->set_velocity(engine::Vec3::zero());
  body->set_angular_velocity(engine::Vec3::zero());
  engine::Vec3 position = transform().position();
  position.y = yPos;
  transform().set_position(position);

  const engine::Vec2 pointer = input::Input::pointer_position();
  // The camera's height above the object serves as the depth, which fits a camera looking straight
  // down: heights 12 and 2 give 10.
  const float depth = camera->transform().position().y - position.y;
  const engine::Vec3 under_pointer = camera->screen_to_world_point({pointer.x, pointer.y, depth});
  engine::Vec3 move = under_pointer - position;
  move.y = 0.0f;
  // While touching extra objects, each step has the fixed length collisionMoveFactor. Otherwise
  // only long steps are cut: (3, 0, 4) with a limit of 1 becomes (0.6, 0, 0.8).
  if (collisionCount > normalCollisionCount) {
    move = move.normalized() * collisionMoveFactor;
  } else if (move.length_squared() > sqrMoveLimit) {
    move = move.normalized() * moveLimit;
  }
  body->move_position(position + move);
}

void Dragable::on_collision_enter(const engine::Contact&) {
  ++collisionCount;
}

void Dragable::on_collision_exit(const engine::Contact&) {
  --collisionCount;
}

void Dragable::OnMouseDown() {
  physics::Rigidbody* body = myRigidbody.get();
  if (!ready_ || body == nullptr) return;
  canMove = true;
  transform().set_position(transform().position() + transform().up() * addHeightWhenClicked);
  // Saved before the drag overwrites them, for OnMouseUp to restore.
  gravitySetting = body->use_gravity;
  freezeRotationSetting = body->freeze_rotation;
  body->use_gravity = false;
  body->freeze_rotation = freezeRotationOnDrag;
  // Read after the lift, so the plane of the drag includes it.
  yPos = transform().position().y;
}

void Dragable::OnMouseUp() {
  canMove = false;
  physics::Rigidbody* body = myRigidbody.get();
  if (body == nullptr) return;
  body->use_gravity = gravitySetting;
  body->freeze_rotation = freezeRotationSetting;
  // Without gravity nothing would bring the object down again, so the lift is taken back here.
  if (!body->use_gravity) {
    engine::Vec3 position = transform().position();
    position.y = yPos - addHeightWhenClicked;
    transform().set_position(position);
  }
}

bool Dragable::pointer_is_on_me() const {
  const render::Camera* camera = cam.get();
  if (camera == nullptr) return false;
  const engine::Vec2 pointer = input::Input::pointer_position();
  const render::Ray ray = camera->screen_point_to_ray({pointer.x, pointer.y, 0.0f});
  physics::RaycastHit hit;
  return physics::Physics::raycast(ray.origin, ray.direction, hit) && hit.object == &game_object();
}

}  // namespace hm::game
