#pragma once
// The triangles of a mesh asset as a static or kinematic surface (level geometry).

#include "platform/engine/asset.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh.h"

namespace hm::physics {

class MeshCollider : public Collider {
 public:
  engine::Asset<render::Mesh> mesh;  // none: collides with nothing
};

}  // namespace hm::physics
