#pragma once
// The surface material of its object's colliders, by which the weapon effects pick an impact.

#include "platform/engine/component.h"

namespace hm::game {

class MaterialType : public engine::Component {
 public:
  // Scene data writes the number.
  enum class MaterialTypeEnum {
    Plaster = 0,
    Metall = 1,
    Folliage = 2,
    Rock = 3,
    Wood = 4,
    Brick = 5,
    Concrete = 6,
    Dirt = 7,
    Glass = 8,
    Water = 9,
  };

  MaterialTypeEnum TypeOfMaterial = MaterialTypeEnum::Plaster;
};

}  // namespace hm::game
