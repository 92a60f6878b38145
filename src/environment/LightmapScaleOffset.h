#pragma once
// A renderer's lightmap scale-offset as four numbers: x and y scale the mesh's lightmap coordinates,
// z and w are then added to them. Scene data: [x, y, z, w].

#include "platform/engine/field_codec.h"

namespace hm::game {

struct LightmapScaleOffset {
  float x = 1.0f;
  float y = 1.0f;
  float z = 0.0f;
  float w = 0.0f;

  bool operator==(const LightmapScaleOffset&) const = default;
};

}  // namespace hm::game

template <>
struct hm::engine::FieldCodec<hm::game::LightmapScaleOffset> {
  static bool read(hm::game::LightmapScaleOffset& value, const Json& json, FieldReadContext& context) {
    float numbers[4] = {};
    if (!read_floats(numbers, 4, json, context)) return false;
    value = {numbers[0], numbers[1], numbers[2], numbers[3]};
    return true;
  }
  static Json write(const hm::game::LightmapScaleOffset& value) {
    return Json::array({value.x, value.y, value.z, value.w});
  }
  static void remap(hm::game::LightmapScaleOffset&, const RemapTable&) {}
};
