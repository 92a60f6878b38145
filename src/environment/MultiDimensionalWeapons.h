#pragma once
// The pieces of one weapon as the third-person weapon display shows them: the weapon models, its
// muzzle flash and the points the smoke and the shells leave from.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/render/mesh_renderer.h"

namespace hm::game {

class MultiDimensionalWeapons : public engine::Component {
 public:
  engine::ObjectHandle weaponObject;
  engine::ObjectHandle weaponObject2;
  engine::ObjectHandle weaponObjectBack;
  engine::Handle<render::MeshRenderer> muzzleFlashRenderer;
  engine::ObjectHandle muzzleSmokePos;  // its transform is the point
  engine::ObjectHandle shellEjectPos;   // its transform is the point
};

}  // namespace hm::game
