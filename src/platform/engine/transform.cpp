/*
 * Keeps local placement as the stored truth and derives world placement from the parent chain on
 * demand. Each write changes local values and marks the subtree stale; a later read goes through
 * refresh_world(), which pulls fresh values from the parent first. World setters convert into the
 * parent's space before they store. Links are slot ids resolved through the current World, so a
 * parent or child that is gone reads as null.
 */
#include "platform/engine/transform.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace hm::engine {

// A transform never changes owner, so its object is kept at hand rather than looked up by slot.
GameObject& Transform::game_object() const {
  return *object_;
}

Transform* Transform::parent_transform() const {
  GameObject* p = resolve_object(parent_);
  return p != nullptr ? &p->transform() : nullptr;
}

void Transform::set_local_position(Vec3 position) {
  local_position_ = position;
  invalidate();
}

void Transform::set_local_rotation(Quat rotation) {
  // Normalized so that repeated turns do not let rounding errors build up into a rotation that
  // also scales.
  local_rotation_ = rotation.normalized();
  invalidate();
}

void Transform::set_local_euler_angles(Vec3 degrees) {
  local_rotation_ = Quat::euler(degrees);
  invalidate();
}

void Transform::set_local_scale(Vec3 scale) {
  local_scale_ = scale;
  invalidate();
}

void Transform::refresh_world() const {
  // The same arithmetic as deriving each value through the chain, so kept values equal fresh ones.
  if (const Transform* p = parent_transform()) {
    // Asking the parent for its placement refreshes it when stale, so the recursion climbs just as
    // far as the first fresh ancestor.
    const WorldPlacement& up = p->world();
    // The parent's scale applies before its rotation. A parent at x 10, scale 2 and no rotation
    // puts a child with local x 3 at 10 + 2 * 3 = 16.
    world_.position = up.position + up.rotation * engine::scale(up.scale, local_position_);
    world_.rotation = (up.rotation * local_rotation_).normalized();
    world_.scale = engine::scale(up.scale, local_scale_);
  } else {
    world_.position = local_position_;
    world_.rotation = local_rotation_;
    world_.scale = local_scale_;
  }
  ++world_.version;
  stale_ = false;
}

void Transform::invalidate() {
  if (stale_) return;
  stale_ = true;
  for (SlotId id : children_) {
    if (GameObject* c = resolve_object(id)) c->transform().invalidate();
  }
}

void Transform::set_position(Vec3 position) {
  const Transform* p = parent_transform();
  local_position_ = p != nullptr ? p->inverse_transform_point(position) : position;
  invalidate();
}

void Transform::set_rotation(Quat rotation) {
  const Transform* p = parent_transform();
  // World rotation is parent times local, so the inverse of the parent's goes on the left to get
  // the local part back.
  local_rotation_ = (p != nullptr ? p->rotation().inverse() * rotation : rotation).normalized();
  invalidate();
}

void Transform::set_position_and_rotation(Vec3 position, Quat rotation) {
  set_position(position);
  set_rotation(rotation);
}

void Transform::translate(Vec3 offset, Space space) {
  set_position(position() + (space == Space::self ? rotation() * offset : offset));
}

void Transform::rotate(Vec3 degrees, Space space) {
  const Quat turn = Quat::euler(degrees);
  if (space == Space::self) {
    // Multiplying on the right turns about the object's own axes; the world case multiplies on the
    // left of the world rotation.
    set_local_rotation(local_rotation_ * turn);
  } else {
    set_rotation(turn * rotation());
  }
}

void Transform::rotate_around(Vec3 point, Vec3 axis, float degrees) {
  const Quat turn = Quat::angle_axis(degrees, axis);
  // The offset from the pivot is turned and added back: a quarter turn moves an object 2 units
  // from the point along a circle of radius 2.
  set_position(point + turn * (position() - point));
  set_rotation(turn * rotation());
}

void Transform::look_at(Vec3 target, Vec3 world_up) {
  const Vec3 direction = target - position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation is left as it
  // is.
  if (direction.length_squared() < 1e-12f) return;
  set_rotation(Quat::look_rotation(direction, world_up));
}

Vec3 Transform::transform_point(Vec3 local_point) const {
  return position() + rotation() * engine::scale(lossy_scale(), local_point);
}

Vec3 Transform::inverse_transform_point(Vec3 world_point) const {
  const Vec3 s = lossy_scale();
  const Vec3 unrotated = rotation().inverse() * (world_point - position());
  // A zero scale axis has no inverse; that axis maps to 0.
  auto div = [](float v, float d) { return d != 0.0f ? v / d : 0.0f; };
  return {div(unrotated.x, s.x), div(unrotated.y, s.y), div(unrotated.z, s.z)};
}

Vec3 Transform::transform_direction(Vec3 local_direction) const {
  return rotation() * local_direction;
}

Vec3 Transform::inverse_transform_direction(Vec3 world_direction) const {
  return rotation().inverse() * world_direction;
}

bool Transform::is_child_of(const GameObject& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_transform()) {
    if (t->owner_ == ancestor.slot()) return true;
  }
  return false;
}

bool Transform::set_parent(GameObject* parent, bool keep_world) {
  // The walk in is_child_of() starts at the transform itself, so making an object its own parent
  // is refused too.
  if (parent != nullptr && parent->transform().is_child_of(game_object())) return false;
  // World values are read before the links change, because afterwards they would be derived from
  // the new parent.
  const Vec3 world_position = position();
  const Quat world_rotation = rotation();
  const Vec3 world_scale = lossy_scale();
  if (Transform* old = parent_transform()) {
    auto& siblings = old->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), owner_), siblings.end());
  }
  parent_ = parent != nullptr ? parent->slot() : SlotId{};
  if (parent != nullptr) parent->transform().children_.push_back(owner_);
  invalidate();
  if (keep_world) {
    set_position_and_rotation(world_position, world_rotation);
    const Transform* p = parent_transform();
    const Vec3 ps = p != nullptr ? p->lossy_scale() : Vec3::one();
    auto div = [](float v, float d) { return d != 0.0f ? v / d : 0.0f; };
    // A world scale of 6 under a parent of scale 2 becomes a local scale of 3; an axis where the
    // parent's scale is 0 becomes 0.
    set_local_scale({div(world_scale.x, ps.x), div(world_scale.y, ps.y), div(world_scale.z, ps.z)});
  }
  // The new parent may be active where the old one was not, or the reverse, so enable and disable
  // callbacks can run before this returns.
  game_object().world().update_activity(game_object());
  return true;
}

GameObject* Transform::child(std::size_t index) const {
  return index < children_.size() ? resolve_object(children_[index]) : nullptr;
}

GameObject* Transform::find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (SlotId id : children_) {
    GameObject* c = resolve_object(id);
    if (c == nullptr || c->name() != head) continue;
    if (slash == std::string_view::npos) return c;
    // Siblings may share a name, so when the rest of the path fails below one of them the search
    // goes on with the next.
    if (GameObject* deeper = c->transform().find(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

GameObject& Transform::root() const {
  const Transform* t = this;
  while (const Transform* p = t->parent_transform()) t = p;
  return t->game_object();
}

std::size_t Transform::sibling_index() const {
  const Transform* p = parent_transform();
  if (p == nullptr) return 0;
  auto it = std::find(p->children_.begin(), p->children_.end(), owner_);
  return static_cast<std::size_t>(it - p->children_.begin());
}

}  // namespace hm::engine
