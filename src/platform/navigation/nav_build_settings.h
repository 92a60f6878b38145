#pragma once
// How a navigation mesh is built: the voxel size and the agent it is made for.

namespace hm::navigation {

struct NavBuildSettings {
  float cell_size = 0.3f;     // horizontal voxel edge, metres; smaller follows walls closer but builds slower
  float cell_height = 0.2f;   // vertical voxel edge, metres
  float agent_radius = 0.5f;  // metres kept clear of walls and obstacles
  float agent_height = 2.0f;  // metres of headroom an agent needs
  float agent_max_climb = 0.4f;   // the highest step an agent walks up, metres
  float agent_max_slope = 45.0f;  // the steepest walkable surface, degrees

  bool operator==(const NavBuildSettings&) const = default;
};

}  // namespace hm::navigation
