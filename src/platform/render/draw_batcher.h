#pragma once
// Groups a frame's draws so that those sharing mesh, range, material and lightmap become one
// instanced draw call: forty zombies built from the same body-part meshes cost a dozen calls, not
// five hundred. Sorting happens in place and the batch list keeps its capacity, so nothing is
// allocated in steady state.

#include <vector>

#include "platform/render/render_frame.h"

namespace hm::render {

// Reorders `draws` so that batchable draws sit together and fills `batches` with their runs.
void batch_draws(std::vector<MeshDraw>& draws, std::vector<DrawBatch>& batches);

// Whether two draws may share one instanced call.
bool same_batch(const MeshDraw& a, const MeshDraw& b);

}  // namespace hm::render
