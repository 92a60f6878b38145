#pragma once
// Position, rotation and scale of a scene object, local to its parent, and the hierarchy links.
// World values are derived from the chain of parents when asked for.

#include <string_view>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace hm::engine {

enum class Space { self, world };

class Transform {
 public:
  explicit Transform(SlotId owner) : owner_(owner) {}

  GameObject& game_object() const;

  // Local values, relative to the parent (or to the world for a root).
  Vec3 local_position() const { return local_position_; }
  void set_local_position(Vec3 position) { local_position_ = position; }
  Quat local_rotation() const { return local_rotation_; }
  void set_local_rotation(Quat rotation) { local_rotation_ = rotation.normalized(); }
  Vec3 local_euler_angles() const { return local_rotation_.euler_angles(); }
  void set_local_euler_angles(Vec3 degrees) { local_rotation_ = Quat::euler(degrees); }
  Vec3 local_scale() const { return local_scale_; }
  void set_local_scale(Vec3 scale) { local_scale_ = scale; }

  // World values.
  Vec3 position() const;
  void set_position(Vec3 position);
  Quat rotation() const;
  void set_rotation(Quat rotation);
  Vec3 euler_angles() const { return rotation().euler_angles(); }
  void set_euler_angles(Vec3 degrees) { set_rotation(Quat::euler(degrees)); }
  Vec3 lossy_scale() const;
  void set_position_and_rotation(Vec3 position, Quat rotation);

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  // Moves by `offset`, read in the object's own axes (Space::self) or the world's.
  void translate(Vec3 offset, Space space = Space::self);
  // Turns by Euler angles in degrees, about the object's own axes or the world's.
  void rotate(Vec3 degrees, Space space = Space::self);
  void rotate_around(Vec3 point, Vec3 axis, float degrees);
  // Points forward at `target` (a world position).
  void look_at(Vec3 target, Vec3 world_up = Vec3::up());

  Vec3 transform_point(Vec3 local_point) const;          // local to world, with scale
  Vec3 inverse_transform_point(Vec3 world_point) const;  // world to local
  Vec3 transform_direction(Vec3 local_direction) const;  // rotation only
  Vec3 inverse_transform_direction(Vec3 world_direction) const;

  // Hierarchy.
  ObjectHandle parent() const { return ObjectHandle(parent_); }
  Transform* parent_transform() const;
  // Re-parents; with `keep_world` the world placement stays, otherwise the local values stay.
  // Refuses a parent inside this object's own subtree (returns false).
  bool set_parent(GameObject* parent, bool keep_world = true);
  std::size_t child_count() const { return children_.size(); }
  GameObject* child(std::size_t index) const;
  const std::vector<SlotId>& children() const { return children_; }
  // A child by name, or a path of names separated by '/' below this object.
  GameObject* find(std::string_view path) const;
  GameObject& root() const;
  bool is_child_of(const GameObject& ancestor) const;
  std::size_t sibling_index() const;

 private:
  friend class World;

  SlotId owner_;
  SlotId parent_;
  std::vector<SlotId> children_;
  Vec3 local_position_;
  Quat local_rotation_;
  Vec3 local_scale_ = Vec3::one();
};

}  // namespace hm::engine
