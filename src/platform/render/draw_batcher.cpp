/*
 * Sorts draws by a shared key so that equal ones become neighbours, then records each run as a
 * start index and a count.
 */
#include "platform/render/draw_batcher.h"

#include <algorithm>
#include <tuple>

namespace hm::render {
namespace {

// Whatever must be the same across one instanced call belongs in this key, because both the sort
// and the run test use it.
auto batch_key(const MeshDraw& draw) {
  return std::make_tuple(draw.mesh, draw.range.first_index, draw.range.index_count, draw.material,
                         draw.lightmap, draw.cast_shadows);
}

}  // namespace

bool same_batch(const MeshDraw& a, const MeshDraw& b) {
  return batch_key(a) == batch_key(b);
}

void batch_draws(std::vector<MeshDraw>& draws, std::vector<DrawBatch>& batches) {
  batches.clear();
  std::sort(draws.begin(), draws.end(),
            [](const MeshDraw& a, const MeshDraw& b) { return batch_key(a) < batch_key(b); });
  for (std::uint32_t i = 0; i < draws.size(); ++i) {
    // Draws keyed A, B, A sort to A, A, B and give the batches {0, 2} and {2, 1}.
    if (!batches.empty() && same_batch(draws[batches.back().first], draws[i])) {
      ++batches.back().count;
    } else {
      batches.push_back({i, 1});
    }
  }
}

}  // namespace hm::render
