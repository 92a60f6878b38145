#pragma once
// Bullet holes: marks left on walls, floors and props where shots land. A scene keeps one pool of a
// fixed number of marks; when it is full the oldest mark makes way, so a long fight never grows
// memory and every wall keeps its most recent holes. The marks go with the scene.

#include <cstddef>
#include <span>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/render_frame.h"

namespace hm::render {

class DecalPool : public engine::Component {
 public:
  static constexpr int kMaxCapacity = 1024;

  int capacity = 64;   // marks kept at once; kept within 0..kMaxCapacity
  float size = 0.12f;  // units across each mark
  // Marks the scene starts with (a dressed set): positions in world units, and the normal of the
  // surface under each; a mark without a normal faces -Z (towards a camera looking along +Z).
  std::vector<engine::Vec3> marks;
  std::vector<engine::Vec3> mark_normals;

  void awake() override;

  // Leaves a mark at `position` on a surface facing `normal`, in the scene's pool; nothing when the
  // scene has none or the normal is not a direction.
  static void place(engine::Vec3 position, engine::Vec3 normal);
  // The first pool on an active object, or null.
  static DecalPool* find();

  void add(engine::Vec3 position, engine::Vec3 normal);
  void clear();
  std::span<const Decal> decals() const { return decals_; }

 private:
  std::size_t limit() const;

  std::vector<Decal> decals_;
  std::size_t next_ = 0;  // the slot the next mark takes once the pool is full
};

}  // namespace hm::render
