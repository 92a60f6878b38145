#pragma once
// A second UV set for a mesh that came without one (a level's box shapes, an OBJ file), laid out as
// the asset tool lays out the kit's: triangles that share an edge and face the same one of the six
// axis directions form a chart, laid flat by dropping that axis and packed on shelves into the unit
// square with a margin round each. Vertices shared by two charts are copied.

#include "platform/render/mesh.h"

namespace hm::render {

// A copy of `mesh` with `lightmap_uvs` filled in (and vertices copied where charts meet).
Mesh with_lightmap_uvs(const Mesh& mesh);

}  // namespace hm::render
