#pragma once
// Navigation areas: each walkable polygon belongs to one area (0 to 15); an area mask has bit N set
// for every area N that a query or an agent may use.

namespace hm::navigation {

inline constexpr int kAreaCount = 16;   // areas 0 to 15 (Detour keeps 16 polygon flag bits)
inline constexpr int kAllAreas = -1;    // a mask that lets every area through
inline constexpr int kDefaultArea = 0;  // "walkable"

}  // namespace hm::navigation
