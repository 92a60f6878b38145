#pragma once
// A light source on its object: a directional light shines along the object's forward (+Z) like
// the sun; a point light shines from the object's position and fades out at its range.

#include <cstddef>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/enabled_list.h"

namespace hm::render {

class Light : public engine::Component {
 public:
  enum class Type {
    directional,  // parallel rays along the object's forward
    point,        // from the object's position in every direction
  };

  Type type = Type::point;
  engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
  float intensity = 1.0f;  // multiplies the colour; 0 is off
  float range = 10.0f;     // units from a point light at which its light reaches zero

  void on_enable() override;
  void on_disable() override;

  // Every Light that is enabled on an active object, in no fixed order.
  static const std::vector<Light*>& enabled();

 private:
  std::ptrdiff_t list_slot_ = -1;
};

}  // namespace hm::render
