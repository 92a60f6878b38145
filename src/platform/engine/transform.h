#pragma once
// Position, rotation and scale of a scene object, local to its parent, and the hierarchy links.
// World values are derived from the chain of parents when first asked for and kept until this
// transform or an ancestor is written: a write marks its subtree stale, a read of a stale transform
// works its world values out again from its parent's (kept) ones.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace hm::engine {

enum class Space { self, world };

class Transform {
 public:
  Transform(SlotId owner, GameObject& object) : owner_(owner), object_(&object) {}

  GameObject& game_object() const;

  // Local values, relative to the parent (or to the world for a root).
  Vec3 local_position() const { return local_position_; }
  void set_local_position(Vec3 position);
  Quat local_rotation() const { return local_rotation_; }
  void set_local_rotation(Quat rotation);
  Vec3 local_euler_angles() const { return local_rotation_.euler_angles(); }
  void set_local_euler_angles(Vec3 degrees);
  Vec3 local_scale() const { return local_scale_; }
  void set_local_scale(Vec3 scale);

  // World values.
  Vec3 position() const { return world().position; }
  void set_position(Vec3 position);
  Quat rotation() const { return world().rotation; }
  void set_rotation(Quat rotation);
  Vec3 euler_angles() const { return rotation().euler_angles(); }
  void set_euler_angles(Vec3 degrees) { set_rotation(Quat::euler(degrees)); }
  Vec3 lossy_scale() const { return world().scale; }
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

  // Changes whenever the world placement may have changed (this transform or an ancestor was written,
  // or it was re-parented) since it was last read; equal values mean an unchanged placement, so a
  // reader that mirrors the placement elsewhere can skip the work.
  std::uint32_t world_version() const { return world().version; }

 private:
  friend class World;

  struct WorldPlacement {
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::one();
    std::uint32_t version = 0;
  };

  const WorldPlacement& world() const {
    if (stale_) refresh_world();
    return world_;
  }
  void refresh_world() const;
  // Marks this transform and its subtree stale. A stale transform's subtree is stale already, so
  // the walk stops there.
  void invalidate();

  SlotId owner_;
  GameObject* object_;
  SlotId parent_;
  std::vector<SlotId> children_;
  Vec3 local_position_;
  Quat local_rotation_;
  Vec3 local_scale_ = Vec3::one();
  mutable WorldPlacement world_;
  mutable bool stale_ = true;
};

}  // namespace hm::engine
