#pragma once
// One box of a level's navigation geometry, in the local space of the object that carries the
// navigation surface. A walkable box offers its top face to the mesh; an obstacle box only blocks.
//
// Scene data: {"center": [x, y, z], "size": [x, y, z], "area": 0, "obstacle": false}
// ("area" and "obstacle" may be left out).

#include "platform/engine/field_codec.h"
#include "platform/engine/math.h"
#include "platform/navigation/nav_area.h"

namespace hm::navigation {

struct NavMeshBox {
  engine::Vec3 center;                      // local metres
  engine::Vec3 size = engine::Vec3::one();  // full edge lengths, local metres; each above 0
  int area = kDefaultArea;                  // 0 to 15, for walkable boxes
  bool obstacle = false;                    // true: blocks agents, offers nothing to walk on
};

}  // namespace hm::navigation

template <>
struct hm::engine::FieldCodec<hm::navigation::NavMeshBox> {
  static bool read(hm::navigation::NavMeshBox& box, const Json& json, FieldReadContext& context);
  static Json write(const hm::navigation::NavMeshBox& box);
  static void remap(hm::navigation::NavMeshBox&, const RemapTable&) {}
};
