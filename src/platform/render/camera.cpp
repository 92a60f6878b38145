/*
 * Maps between world, viewport and screen space for a perspective camera and keeps the list of
 * enabled cameras. Projection runs from world through viewport fractions to pixels, and picking
 * runs the same steps backwards, ending in a point or a ray. Both directions take their angle,
 * near distance and aspect from the same bounded accessors as the projection matrix, so picking
 * agrees with drawing. Nothing is cached: transform, settings and screen size are read on each
 * call.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/app/screen.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/render/enabled_list.h"

namespace hm::render {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr const char* kMainCameraTag = "MainCamera";

// A function-local static is built on first use, so the list exists whenever the first camera
// enables itself.
EnabledList<Camera>& enabled_cameras() {
  static EnabledList<Camera> list;
  return list;
}

// Walks all the object's cameras because a disabled one may come before an enabled one.
Camera* enabled_camera_on(const engine::GameObject& object) {
  for (Camera* camera : object.get_components<Camera>()) {
    if (camera->is_active_and_enabled()) return camera;
  }
  return nullptr;
}

}  // namespace

Camera* Camera::main() {
  if (!engine::World::has_current()) return nullptr;
  const engine::World& world = engine::World::current();
  // The first tagged object nearly always holds the camera; this path allocates nothing per frame.
  engine::GameObject* first = world.find_with_tag(kMainCameraTag);
  if (first == nullptr) return nullptr;
  if (Camera* camera = first->get_component<Camera>(); camera != nullptr && camera->is_active_and_enabled()) {
    return camera;
  }
  // Slow path, reached when the first tagged object has no usable camera: it tries each tagged
  // object and each camera on it.
  for (const engine::GameObject* object : world.find_all_with_tag(kMainCameraTag)) {
    if (Camera* camera = enabled_camera_on(*object)) return camera;
  }
  return nullptr;
}

void Camera::on_enable() {
  enabled_cameras().add(*this, list_slot_);
}

void Camera::on_disable() {
  // Removal moves the last camera into the freed place and rewrites that camera's own slot, so
  // list order changes.
  enabled_cameras().remove(list_slot_);
}

// The reference is to the live list; enabling or disabling a camera while iterating over it
// invalidates the iteration.
const std::vector<Camera*>& Camera::enabled() {
  return enabled_cameras().items();
}

bool Camera::sees_layer(const int layer) const {
  // Shifting a 32-bit value by a negative count or by more than 31 is undefined, so such layers
  // are rejected first. With a mask of 5 (binary 101), layers 0 and 2 are seen and layer 1 is not.
  if (layer < 0 || layer > 31) return false;
  return (static_cast<std::uint32_t>(culling_mask) >> layer & 1u) != 0;
}

Vec2 Camera::pixel_origin() const {
  return {viewport_origin.x * static_cast<float>(app::Screen::width()),
          viewport_origin.y * static_cast<float>(app::Screen::height())};
}

Vec2 Camera::pixel_size() const {
  // The floor of one pixel keeps the divisions in aspect() and screen_to_viewport() away from zero
  // when the screen or viewport is empty.
  return {std::max(1.0f, viewport_size.x * static_cast<float>(app::Screen::width())),
          std::max(1.0f, viewport_size.y * static_cast<float>(app::Screen::height()))};
}

float Camera::aspect() const {
  const Vec2 size = pixel_size();
  return size.x / size.y;
}

float Camera::effective_field_of_view() const {
  // Clamping does not remove NaN, hence the separate finite test. Staying below 180 degrees keeps
  // the half-angle tangent finite and positive.
  return std::isfinite(field_of_view) ? std::clamp(field_of_view, 0.01f, 179.0f) : 60.0f;
}

float Camera::effective_near_clip() const {
  return std::isfinite(near_clip) ? std::max(near_clip, 0.0001f) : 0.3f;
}

float Camera::effective_far_clip() const {
  const float near_distance = effective_near_clip();
  const float far_distance = std::isfinite(far_clip) ? far_clip : 1000.0f;
  // Keeps far strictly beyond near, so the depth range is never empty: with near at 0.3, far is at
  // least 0.3013.
  return std::max(far_distance, near_distance * 1.001f + 0.001f);
}

Vec3 Camera::world_to_viewport_point(const Vec3 world) const {
  const engine::Transform& eye = transform();
  const Vec3 local = eye.rotation().inverse().rotate(world - eye.position());
  const float half_height = std::tan(effective_field_of_view() * 0.5f * engine::kDegToRad);
  // A point in the eye's own plane has no projection; keep the division finite.
  const float distance = std::fabs(local.z) > 1e-6f ? local.z : std::copysign(1e-6f, local.z);
  // With a 90 degree field and aspect 1, half_height is 1, so local (1, 0, 2) gives ndc_x 0.5 and
  // a viewport point of (0.75, 0.5, 2). Behind the eye the negative distance mirrors x and y, so
  // callers must check the sign of z.
  const float ndc_x = local.x / (distance * half_height * aspect());
  const float ndc_y = local.y / (distance * half_height);
  return {(ndc_x + 1.0f) * 0.5f, (ndc_y + 1.0f) * 0.5f, local.z};
}

Vec3 Camera::world_to_screen_point(const Vec3 world) const {
  const Vec3 viewport = world_to_viewport_point(world);
  const Vec2 origin = pixel_origin();
  const Vec2 size = pixel_size();
  return {origin.x + viewport.x * size.x, origin.y + viewport.y * size.y, viewport.z};
}

Vec3 Camera::view_direction(const Vec3 viewport) const {
  const float half_height = std::tan(effective_field_of_view() * 0.5f * engine::kDegToRad);
  return {(viewport.x * 2.0f - 1.0f) * half_height * aspect(), (viewport.y * 2.0f - 1.0f) * half_height,
          1.0f};
}

Vec3 Camera::viewport_to_world_point(const Vec3 viewport) const {
  const engine::Transform& eye = transform();
  // Because the view direction has z = 1, scaling it by viewport.z gives a distance along forward,
  // not along the slanted line; this makes it the inverse of world_to_viewport_point().
  return eye.position() + eye.rotation().rotate(view_direction(viewport) * viewport.z);
}

Vec3 Camera::screen_to_viewport(const Vec3 screen) const {
  const Vec2 origin = pixel_origin();
  const Vec2 size = pixel_size();
  return {(screen.x - origin.x) / size.x, (screen.y - origin.y) / size.y, screen.z};
}

Vec3 Camera::screen_to_world_point(const Vec3 screen) const {
  return viewport_to_world_point(screen_to_viewport(screen));
}

Ray Camera::viewport_point_to_ray(const Vec3 viewport) const {
  const engine::Transform& eye = transform();
  const Vec3 direction = view_direction(viewport);
  const Vec3 world_direction = eye.rotation().rotate(direction);
  // The origin uses the unnormalized direction, whose forward part is 1, so it lands exactly on
  // the near plane even off centre. Normalizing first would leave it short of the plane there.
  return {eye.position() + world_direction * effective_near_clip(), world_direction.normalized()};
}

Ray Camera::screen_point_to_ray(const Vec3 screen) const {
  return viewport_point_to_ray(screen_to_viewport(screen));
}

Mat4 Camera::view_matrix() const {
  const engine::Transform& eye = transform();
  return Mat4::view(eye.position(), eye.rotation());
}

Mat4 Camera::projection_matrix() const {
  return Mat4::perspective(effective_field_of_view(), aspect(), effective_near_clip(), effective_far_clip());
}

}  // namespace hm::render
