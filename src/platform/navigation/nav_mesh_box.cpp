/*
 * Converts a navigation box between JSON and NavMeshBox. Center and size are required, area and
 * obstacle optional, and write emits all four in the form read takes.
 */
#include "platform/navigation/nav_mesh_box.h"

#include <cmath>

namespace hm::engine {

using navigation::NavMeshBox;

bool FieldCodec<NavMeshBox>::read(NavMeshBox& box, const Json& json, FieldReadContext& context) {
  if (!json.is_object()) {
    context.error("a navigation box is an object with \"center\" and \"size\"");
    return false;
  }
  // Filled in place of `box`, which is assigned only after every check has passed, so a failed
  // read leaves the caller's value unchanged. Keys left out keep the defaults of NavMeshBox.
  NavMeshBox result;
  if (!json.contains("center") || !json.contains("size")) {
    context.error("a navigation box needs \"center\" and \"size\"");
    return false;
  }
  if (!FieldCodec<Vec3>::read(result.center, json["center"], context)) return false;
  if (!FieldCodec<Vec3>::read(result.size, json["size"], context)) return false;
  for (const float edge : {result.size.x, result.size.y, result.size.z}) {
    // NaN is not <= 0, so the finite test is needed to refuse it.
    if (!std::isfinite(edge) || edge <= 0.0f) {
      context.error("a navigation box's size must be above 0 on every axis");
      return false;
    }
  }
  if (json.contains("area")) {
    if (!FieldCodec<int>::read(result.area, json["area"], context)) return false;
    // The upper bound is exclusive: 15 passes, 16 is refused.
    if (result.area < 0 || result.area >= navigation::kAreaCount) {
      context.error("a navigation area is a number from 0 to 15");
      return false;
    }
  }
  if (json.contains("obstacle") && !FieldCodec<bool>::read(result.obstacle, json["obstacle"], context))
    return false;
  box = result;
  return true;
}

Json FieldCodec<NavMeshBox>::write(const NavMeshBox& box) {
  return Json{{"center", FieldCodec<Vec3>::write(box.center)},
              {"size", FieldCodec<Vec3>::write(box.size)},
              {"area", box.area},
              {"obstacle", box.obstacle}};
}

}  // namespace hm::engine
