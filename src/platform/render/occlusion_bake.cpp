/*
 * Bakes ambient occlusion for still renderers into lightmap atlases. Surfaces are first copied
 * into BakeSurface values, so that compute can run on another thread without touching scene
 * objects. It builds a triangle tree from the occluders, gives each receiver a square patch in an
 * atlas, finds the surface point under each texel, and casts rays from there. Results match
 * receivers by index, an order that must hold from the snapshot through to apply. In the
 * background path, bake_new_renderers collects newcomers and runs one bake at a time; renderers
 * are changed only by the thread that calls in, once the result is fetched.
 */
#include "platform/render/occlusion_bake.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <thread>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/transform.h"
#include "platform/render/lightmap_unwrap.h"
#include "platform/render/mat4.h"
#include "platform/render/material.h"
#include "platform/render/stored_lightmaps.h"

namespace hm::render {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kRayStart = 0.01f;  // units above the surface a ray starts, clear of its own triangle
constexpr std::size_t kLeafTriangles = 4;
constexpr unsigned kMaxThreads = 8;
constexpr int kSmallestAtlas = 64;  // texels along the side

Vec3 min_of(Vec3 a, Vec3 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vec3 max_of(Vec3 a, Vec3 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}
float axis(Vec3 v, int k) {
  return k == 0 ? v.x : (k == 1 ? v.y : v.z);
}

// One corner and the edges from it to the other two, the form triangle_hit works with.
struct Triangle {
  Vec3 a, ab, ac;
};

// A bounding volume tree over the still triangles, for "does this short ray meet anything".
class TriangleTree {
 public:
  // build only permutes order_; afterwards the triangles are copied into that order, so a leaf's
  // range indexes triangles_ directly. centres_ keeps the original order and serves the build
  // alone. With no triangles there is no root node, which hits tests for.
  explicit TriangleTree(std::vector<Triangle> triangles) : triangles_(std::move(triangles)) {
    if (triangles_.empty()) return;
    order_.reserve(triangles_.size());
    centres_.reserve(triangles_.size());
    for (const Triangle& t : triangles_) {
      order_.push_back(static_cast<std::uint32_t>(centres_.size()));
      centres_.push_back(t.a + (t.ab + t.ac) * (1.0f / 3.0f));
    }
    nodes_.reserve(triangles_.size() * 2 / kLeafTriangles + 1);
    nodes_.push_back(Node{});
    build(0, 0, static_cast<std::uint32_t>(triangles_.size()));
    std::vector<Triangle> sorted;
    sorted.reserve(triangles_.size());
    for (const std::uint32_t i : order_) sorted.push_back(triangles_[i]);
    triangles_ = std::move(sorted);
  }

  // Walks the tree with an explicit stack and stops at the first triangle met, since only blocked
  // or not matters. Each inner node takes one entry off and puts two on, so the stack grows by at
  // most one per level; as build halves the count each time, 64 entries are more than 32-bit
  // counts can need.
  bool hits(const Vec3 origin, const Vec3 direction, const float length) const {
    if (nodes_.empty()) return false;
    const Vec3 inverse{1.0f / direction.x, 1.0f / direction.y, 1.0f / direction.z};
    std::array<std::uint32_t, 64> stack{};
    std::size_t depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
      const Node& node = nodes_[stack[--depth]];
      if (!box_hit(node, origin, inverse, length)) continue;
      if (node.count > 0) {
        for (std::uint32_t i = node.first; i < node.first + node.count; ++i)
          if (triangle_hit(triangles_[i], origin, direction, length)) return true;
      } else if (depth + 2 <= stack.size()) {
        stack[depth++] = node.first;
        stack[depth++] = node.first + 1;
      }
    }
    return false;
  }

 private:
  struct Node {
    Vec3 low, high;
    std::uint32_t first = 0;  // a leaf's first triangle, or an inner node's left child (right follows)
    std::uint32_t count = 0;  // triangles of a leaf; 0 for an inner node
  };

  // Fills nodes_[slot] for `count` entries of order_ starting at `first`, then recurses on two
  // halves. The box covers whole triangles, while the split uses their centres. Nodes are reached
  // by index throughout, because adding children can move the vector's storage and would leave a
  // reference dangling.
  void build(const std::uint32_t slot, const std::uint32_t first, const std::uint32_t count) {
    Vec3 low{INFINITY, INFINITY, INFINITY}, high{-INFINITY, -INFINITY, -INFINITY};
    Vec3 centre_low = low, centre_high = high;
    for (std::uint32_t i = first; i < first + count; ++i) {
      const Triangle& t = triangles_[order_[i]];
      for (const Vec3 p : {t.a, t.a + t.ab, t.a + t.ac}) {
        low = min_of(low, p);
        high = max_of(high, p);
      }
      centre_low = min_of(centre_low, centres_[order_[i]]);
      centre_high = max_of(centre_high, centres_[order_[i]]);
    }
    nodes_[slot].low = low;
    nodes_[slot].high = high;
    const Vec3 spread = centre_high - centre_low;
    const int k = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    // When all centres coincide no split can separate them, so such a group becomes a leaf even
    // above kLeafTriangles.
    if (count <= kLeafTriangles || axis(spread, k) <= 0.0f) {
      nodes_[slot].first = first;
      nodes_[slot].count = count;
      return;
    }
    const std::uint32_t half = count / 2;
    // Only the split at the median is needed, not a full sort: 10 triangles go 5 and 5, then 2 and
    // 3. Equal centres are ordered by index, so which triangles land in each half is fully
    // determined.
    std::nth_element(order_.begin() + first, order_.begin() + first + half, order_.begin() + first + count,
                     [&](std::uint32_t a, std::uint32_t b) {
                       const float ca = axis(centres_[a], k), cb = axis(centres_[b], k);
                       return ca < cb || (ca == cb && a < b);
                     });
    // Children sit side by side, so a node names only its left one.
    const auto left = static_cast<std::uint32_t>(nodes_.size());
    nodes_.emplace_back();
    nodes_.emplace_back();
    nodes_[slot].first = left;
    build(left, first, half);
    build(left + 1, first + half, count - half);
  }

  // Narrows the ray's stretch [0, length] to the part between the box's two planes on each axis in
  // turn; once it is empty, the ray misses. A negative direction component meets the high plane
  // first, hence the swap.
  static bool box_hit(const Node& node, const Vec3 origin, const Vec3 inverse, const float length) {
    float near = 0.0f, far = length;
    for (int k = 0; k < 3; ++k) {
      float t0 = (axis(node.low, k) - axis(origin, k)) * axis(inverse, k);
      float t1 = (axis(node.high, k) - axis(origin, k)) * axis(inverse, k);
      if (t0 > t1) std::swap(t0, t1);
      near = std::max(near, t0);
      far = std::min(far, t1);
      if (near > far) return false;
    }
    return true;
  }

  // Möller-Trumbore test: u and v are the hit's weights along the two edges, and it lies inside
  // when both are at least 0 and their sum at most 1. Taking the determinant's absolute value
  // makes triangles block from either side, and skips those edge-on to the ray or without area.
  // `distance` is in units as long as `direction` has length 1.
  static bool triangle_hit(const Triangle& t, const Vec3 origin, const Vec3 direction, const float length) {
    const Vec3 p = cross(direction, t.ac);
    const float determinant = dot(t.ab, p);
    if (std::fabs(determinant) < 1e-12f) return false;
    const float inverse = 1.0f / determinant;
    const Vec3 s = origin - t.a;
    const float u = dot(s, p) * inverse;
    if (u < 0.0f || u > 1.0f) return false;
    const Vec3 q = cross(s, t.ab);
    const float v = dot(direction, q) * inverse;
    if (v < 0.0f || u + v > 1.0f) return false;
    const float distance = dot(t.ac, q) * inverse;
    return distance > 0.0f && distance < length;
  }

  std::vector<Triangle> triangles_;
  std::vector<std::uint32_t> order_;
  std::vector<Vec3> centres_;
  std::vector<Node> nodes_;
};

// A texel of a patch that lies on the surface: where, facing which way, and where its value goes.
struct Sample {
  Vec3 position;
  Vec3 normal;
  std::size_t texel;  // in the atlas's value buffer
};

// Mixes the high bits down into the low ones, as openness keeps only the low 16. The same texel
// gives the same value on each run, so a bake can be repeated.
std::uint32_t hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// Light a sample gets: the share of a cosine-weighted fan of rays, turned by a hash of its texel so
// neighbouring texels do not band, that meets nothing.
float openness(const TriangleTree& tree, const Sample& sample, const OcclusionBakeSettings& settings) {
  const Vec3 n = sample.normal;
  // The cross product with a helper nearly parallel to the normal would vanish, so steep normals
  // use another axis.
  const Vec3 helper = std::fabs(n.y) < 0.9f ? Vec3::up() : Vec3::right();
  const Vec3 tangent = cross(helper, n).normalized();
  const Vec3 bitangent = cross(n, tangent);
  const float turn = static_cast<float>(hash(static_cast<std::uint32_t>(sample.texel)) & 0xffffu) / 65536.0f;
  const Vec3 origin = sample.position + n * kRayStart;
  // At least one ray, so the division at the end is never by zero.
  const int rays = std::max(settings.rays, 1);
  int open = 0;
  for (int i = 0; i < rays; ++i) {
    // A golden-angle spiral over the disc, lifted onto the hemisphere: cosine-weighted.
    const float r2 = (static_cast<float>(i) + 0.5f) / static_cast<float>(rays);
    // With 4 rays, r2 is 0.125, 0.375, 0.625 and 0.875, so the height along the normal falls from
    // about 0.94 to 0.35: no ray lies flat in the surface. `turn`, from 0 up to 1, rotates the
    // whole fan.
    const float angle = 6.2831853f * (static_cast<float>(i) * 0.618034f + turn);
    const float r = std::sqrt(r2);
    const Vec3 direction =
        tangent * (r * std::cos(angle)) + bitangent * (r * std::sin(angle)) + n * std::sqrt(1.0f - r2);
    if (!tree.hits(origin, direction, settings.ray_length)) ++open;
  }
  return static_cast<float>(open) / static_cast<float>(rays);
}

// One lit material is enough, and a missing one counts as lit.
bool is_lit(const MeshRenderer& renderer) {
  if (renderer.materials.empty()) return true;
  for (const auto& material : renderer.materials)
    if (material.get() == nullptr || material->lit) return true;
  return false;
}

struct Patch {
  std::size_t receiver = 0;  // index into the receivers
  int side = 0;              // texels
  int atlas = -1;
  int x = 0, y = 0;  // lower-left texel in the atlas, rows counted from the bottom
};

// A square picture being filled, texel (x, y) at y * size + x with row 0 at the bottom. `covered`
// marks texels that hold a value.
struct Atlas {
  int size = 0;
  std::vector<float> value;
  std::vector<std::uint8_t> covered;
  int shelf_x = 0, shelf_y = 0, shelf_height = 0;

  // Packs patches left to right on shelves stacked upwards; a shelf is as high as its tallest
  // patch. In a 1024 atlas, sides 512, 512 and 256 land at (0, 0), (512, 0) and (0, 512). A full
  // shelf is closed for good, even when the patch then fits nowhere, so patches should come
  // largest first.
  bool place(Patch& patch) {
    if (shelf_x + patch.side > size) {
      shelf_x = 0;
      shelf_y += shelf_height;
      shelf_height = 0;
    }
    if (shelf_x + patch.side > size || shelf_y + patch.side > size) return false;
    patch.x = shelf_x;
    patch.y = shelf_y;
    shelf_x += patch.side;
    shelf_height = std::max(shelf_height, patch.side);
    return true;
  }
};

// The mesh's surface area in units after its placement, and the area its lightmap UVs cover.
std::pair<float, float> areas(const Mesh& mesh, const Mat4& placement) {
  float world = 0.0f, chart = 0.0f;
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const std::uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
    const Vec3 a = placement.transform_point(mesh.positions[i0]);
    world += cross(placement.transform_point(mesh.positions[i1]) - a,
                   placement.transform_point(mesh.positions[i2]) - a)
                 .length() *
             0.5f;
    const Vec2 p = mesh.lightmap_uvs[i0], q = mesh.lightmap_uvs[i1] - p, r = mesh.lightmap_uvs[i2] - p;
    // Taking the absolute value counts charts that are flipped in UV space too.
    chart += std::fabs(q.x * r.y - q.y * r.x) * 0.5f;
  }
  return {world, chart};
}

// The texels of `patch` whose centre lies on one of the mesh's triangles.
void rasterise(const Mesh& mesh, const Mat4& placement, bool mirrored, const Patch& patch, Atlas& atlas,
               std::vector<Sample>& samples) {
  // Works in texel units: UVs times the side, so on a 16-texel patch a triangle from 0.25 to 0.5
  // spans 4 to 8. The bounds are cut to the patch, which keeps UVs outside 0 to 1 from writing
  // into a neighbour.
  const float side = static_cast<float>(patch.side);
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const std::uint32_t i[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
    Vec2 uv[3];
    Vec3 world[3];
    for (int c = 0; c < 3; ++c) {
      uv[c] = mesh.lightmap_uvs[i[c]] * side;
      world[c] = placement.transform_point(mesh.positions[i[c]]);
    }
    Vec3 normal = cross(world[1] - world[0], world[2] - world[0]).normalized();
    // A mirrored placement reverses the winding, so the cross product points into the surface.
    if (mirrored) normal = -normal;
    const float area = (uv[1].x - uv[0].x) * (uv[2].y - uv[0].y) - (uv[1].y - uv[0].y) * (uv[2].x - uv[0].x);
    if (std::fabs(area) < 1e-12f || normal.length_squared() == 0.0f) continue;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({uv[0].x, uv[1].x, uv[2].x}))));
    const int x1 =
        std::min(patch.side - 1, static_cast<int>(std::ceil(std::max({uv[0].x, uv[1].x, uv[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({uv[0].y, uv[1].y, uv[2].y}))));
    const int y1 =
        std::min(patch.side - 1, static_cast<int>(std::ceil(std::max({uv[0].y, uv[1].y, uv[2].y}))));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        // Weights of the three corners at the texel's centre. Dividing by the signed area makes
        // them positive inside for either UV winding, and the small tolerance below keeps centres
        // on a shared edge from being lost to rounding.
        const float w0 = ((uv[1].x - p.x) * (uv[2].y - p.y) - (uv[1].y - p.y) * (uv[2].x - p.x)) / area;
        const float w1 = ((uv[2].x - p.x) * (uv[0].y - p.y) - (uv[2].y - p.y) * (uv[0].x - p.x)) / area;
        const float w2 = 1.0f - w0 - w1;
        if (w0 < -1e-4f || w1 < -1e-4f || w2 < -1e-4f) continue;
        const std::size_t texel =
            static_cast<std::size_t>(patch.y + y) * static_cast<std::size_t>(atlas.size) +
            static_cast<std::size_t>(patch.x + x);
        // The first triangle to reach a texel keeps it. Each texel thus yields at most one sample,
        // which trace relies on when its threads write without a lock.
        if (atlas.covered[texel]) continue;
        atlas.covered[texel] = 1;
        samples.push_back({world[0] * w0 + world[1] * w1 + world[2] * w2, normal, texel});
      }
    }
  }
}

// Texels no triangle covers take the mean of their covered neighbours, twice, so that filtering at
// a chart's edge never pulls in the blank between charts.
void dilate(const Patch& patch, Atlas& atlas) {
  for (int pass = 0; pass < 2; ++pass) {
    // New values are held back until the pass ends, so each pass grows by exactly one ring from
    // what was covered before it; the second pass builds on the first. Writing at once would smear
    // values along the scan direction.
    std::vector<std::pair<std::size_t, float>> grown;
    for (int y = patch.y; y < patch.y + patch.side; ++y) {
      for (int x = patch.x; x < patch.x + patch.side; ++x) {
        const std::size_t texel =
            static_cast<std::size_t>(y) * static_cast<std::size_t>(atlas.size) + static_cast<std::size_t>(x);
        if (atlas.covered[texel]) continue;
        float sum = 0.0f;
        int count = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            // Neighbours outside the patch belong to another surface and must not bleed in.
            if (nx < patch.x || ny < patch.y || nx >= patch.x + patch.side || ny >= patch.y + patch.side)
              continue;
            const std::size_t other = static_cast<std::size_t>(ny) * static_cast<std::size_t>(atlas.size) +
                                      static_cast<std::size_t>(nx);
            if (!atlas.covered[other]) continue;
            sum += atlas.value[other];
            ++count;
          }
        }
        if (count > 0) grown.emplace_back(texel, sum / static_cast<float>(count));
      }
    }
    for (const auto& [texel, value] : grown) {
      atlas.value[texel] = value;
      atlas.covered[texel] = 1;
    }
  }
}

std::shared_ptr<const Texture> texture_of(const Atlas& atlas) {
  auto texture = std::make_shared<Texture>();
  texture->wrap = TextureWrap::clamp;
  texture->image.width = atlas.size;
  texture->image.height = atlas.size;
  texture->image.rgba.resize(static_cast<std::size_t>(atlas.size) * static_cast<std::size_t>(atlas.size) * 4);
  for (int row = 0; row < atlas.size; ++row) {
    // Rows of the image run from the top; the atlas counts them from the bottom, as UVs do.
    const std::size_t from =
        static_cast<std::size_t>(atlas.size - 1 - row) * static_cast<std::size_t>(atlas.size);
    std::uint8_t* to =
        &texture->image.rgba[static_cast<std::size_t>(row) * static_cast<std::size_t>(atlas.size) * 4];
    for (int x = 0; x < atlas.size; ++x) {
      const std::size_t texel = from + static_cast<std::size_t>(x);
      // Texels still uncovered become white, which means no darkening.
      const float value = atlas.covered[texel] ? atlas.value[texel] : 1.0f;
      const auto level = static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
      to[x * 4] = to[x * 4 + 1] = to[x * 4 + 2] = level;
      to[x * 4 + 3] = 255;
    }
  }
  return texture;
}

void trace(const TriangleTree& tree, const std::vector<Sample>& samples, Atlas& atlas,
           const OcclusionBakeSettings& settings) {
  // One thread per 256 samples, within the core count and kMaxThreads: 1000 samples use at most 3.
  // hardware_concurrency may return 0, which the clamp raises to 1.
  const unsigned threads = std::clamp(std::min(std::thread::hardware_concurrency(), kMaxThreads), 1u,
                                      static_cast<unsigned>(std::max<std::size_t>(samples.size() / 256, 1)));
  const auto work = [&](const unsigned part) {
    // Parts take every `threads`-th sample rather than a block, which spreads costly regions of
    // the surface among them.
    for (std::size_t i = part; i < samples.size(); i += threads) {
      const float open = openness(tree, samples[i], settings);
      // At strength 0.5, a sample with 60% of its rays open gets 1 - 0.5 * 0.4 = 0.8.
      atlas.value[samples[i].texel] = 1.0f - settings.strength * (1.0f - open);
    }
  };
  std::vector<std::thread> helpers;
  for (unsigned part = 1; part < threads; ++part) helpers.emplace_back(work, part);
  work(0);
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace

// Climbs from the object to its root, because a mover on a parent carries the child along. Either
// the type's own flag or its name in the list is enough; components whose type is not registered
// are passed over.
bool OcclusionBake::moves(const engine::GameObject& object) {
  static constexpr std::array<std::string_view, 6> kMovers = {
      "Rigidbody", "Animator", "Animation", "NavMeshAgent", "CharacterController", "Rigidbody2D"};
  const engine::Registry& registry = engine::Registry::instance();
  for (const engine::GameObject* at = &object; at != nullptr; at = at->transform().parent().get()) {
    for (const auto& component : at->components()) {
      const engine::TypeInfo* type = registry.find(component->type_key());
      if (type != nullptr &&
          (type->moves_its_object || std::find(kMovers.begin(), kMovers.end(), type->name) != kMovers.end()))
        return true;
    }
  }
  return false;
}

BakeSurface BakeSurface::of(const MeshRenderer& renderer) {
  const engine::Transform& t = renderer.transform();
  const Vec3 scale = t.lossy_scale();
  // An odd number of negative axes mirrors: (-1, 1, 1) has product -1 and does, while (-1, -1, 1)
  // amounts to a rotation and does not.
  return {renderer.mesh, Mat4::trs(t.position(), t.rotation(), scale), scale.x * scale.y * scale.z < 0.0f};
}

OcclusionBake::~OcclusionBake() {
  if (running_.valid()) running_.wait();
}

// Returns one patch per receiver, in the same order, whether or not it was baked: a receiver with
// no mesh, no area or no room in the atlases keeps the default placement. Reads nothing but its
// arguments, so it can run on any thread.
BakeResult OcclusionBake::compute(const std::span<const BakeSurface> receivers,
                                  const std::span<const BakeSurface> occluders,
                                  const OcclusionBakeSettings& settings) {
  std::vector<Triangle> triangles;
  for (const BakeSurface& occluder : occluders) {
    const Mesh* mesh = occluder.mesh.get();
    if (mesh == nullptr) continue;
    const Mat4& placement = occluder.placement;
    for (std::size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
      const Vec3 a = placement.transform_point(mesh->positions[mesh->indices[t]]);
      triangles.push_back({a, placement.transform_point(mesh->positions[mesh->indices[t + 1]]) - a,
                           placement.transform_point(mesh->positions[mesh->indices[t + 2]]) - a});
    }
  }
  const TriangleTree tree(std::move(triangles));

  BakeResult result;
  result.patches.resize(receivers.size());
  // Meshes without a second UV set get one, shared by every receiver of the same mesh.
  std::map<const Mesh*, std::shared_ptr<const Mesh>> unwrapped;
  std::vector<Patch> patches;
  for (std::size_t r = 0; r < receivers.size(); ++r) {
    const BakeSurface& receiver = receivers[r];
    const Mesh* mesh = receiver.mesh.get();
    if (mesh == nullptr || mesh->indices.empty()) continue;
    result.patches[r].mesh = receiver.mesh;
    if (mesh->lightmap_uvs.empty()) {
      auto& copy = unwrapped[mesh];
      if (copy == nullptr) copy = std::make_shared<const Mesh>(with_lightmap_uvs(*mesh));
      if (copy->lightmap_uvs.empty()) continue;
      // The unwrapped copy goes in under the original's path, and the areas below are measured on
      // it.
      result.patches[r].mesh = engine::Asset<Mesh>(receiver.mesh.path(), copy);
      mesh = copy.get();
    }
    const auto [world, chart] = areas(*mesh, receiver.placement);
    if (world <= 0.0f || chart <= 0.0f) continue;
    // world / chart is the area the full UV square would span. A surface of 100 square units
    // filling a quarter of it gives sqrt(400) = 20 units, so 80 texels at 4 per unit. The clamp
    // requires min_patch to be no greater than both upper limits.
    const float side = std::sqrt(world / chart) * settings.texels_per_unit;
    patches.push_back({r, std::clamp(static_cast<int>(std::ceil(side)), settings.min_patch,
                                     std::min(settings.max_patch, settings.atlas_size))});
  }
  // Largest first, as the shelves in Atlas::place want; the stable sort keeps equal sides in
  // receiver order, so the layout repeats.
  std::stable_sort(patches.begin(), patches.end(),
                   [](const Patch& a, const Patch& b) { return a.side > b.side; });

  std::vector<Atlas> atlases;
  for (Patch& patch : patches) {
    for (std::size_t a = 0; a < atlases.size() && patch.atlas < 0; ++a)
      if (atlases[a].place(patch)) patch.atlas = static_cast<int>(a);
    // Once max_atlases is reached, a patch that fits in none keeps atlas -1 and is left out.
    if (patch.atlas < 0 && static_cast<int>(atlases.size()) < settings.max_atlases) {
      Atlas& fresh = atlases.emplace_back();
      fresh.size = settings.atlas_size;
      if (fresh.place(patch)) patch.atlas = static_cast<int>(atlases.size() - 1);
    }
  }
  // An atlas is cut down to the smallest power of two its patches fit in: a level of a few pieces
  // needs no 1024 x 1024 picture.
  std::vector<int> used(atlases.size(), 0);
  for (const Patch& patch : patches) {
    if (patch.atlas < 0) continue;
    int& extent = used[static_cast<std::size_t>(patch.atlas)];
    extent = std::max({extent, patch.x + patch.side, patch.y + patch.side});
  }
  // With patches reaching to texel 200, 1024 is halved to 512 and then 256, as 128 would be too
  // small. Positions stay valid, but the buffers are sized only now because texel indices depend
  // on the final size.
  for (std::size_t a = 0; a < atlases.size(); ++a) {
    Atlas& atlas = atlases[a];
    while (atlas.size > kSmallestAtlas && atlas.size / 2 >= used[a]) atlas.size /= 2;
    const std::size_t texels = static_cast<std::size_t>(atlas.size) * static_cast<std::size_t>(atlas.size);
    atlas.value.assign(texels, 1.0f);
    atlas.covered.assign(texels, 0);
  }

  for (std::size_t a = 0; a < atlases.size(); ++a) {
    Atlas& atlas = atlases[a];
    std::vector<Sample> samples;
    for (const Patch& patch : patches) {
      if (patch.atlas != static_cast<int>(a)) continue;
      const BakeSurface& receiver = receivers[patch.receiver];
      rasterise(*result.patches[patch.receiver].mesh.get(), receiver.placement, receiver.mirrored, patch,
                atlas, samples);
    }
    // All patches must be rasterised first to have their samples, and dilation must wait for the
    // traced values it averages.
    trace(tree, samples, atlas, settings);
    for (const Patch& patch : patches)
      if (patch.atlas == static_cast<int>(a)) dilate(patch, atlas);
    result.atlases.push_back(texture_of(atlas));
  }

  for (const Patch& patch : patches) {
    if (patch.atlas < 0) continue;
    const auto size = static_cast<float>(atlases[static_cast<std::size_t>(patch.atlas)].size);
    BakedPatch& baked = result.patches[patch.receiver];
    baked.atlas = patch.atlas;
    // Divides by the atlas's reduced size: a patch of side 80 at x = 160 in a 512 atlas gets scale
    // 0.15625 and x offset 0.3125.
    baked.scale = {static_cast<float>(patch.side) / size, static_cast<float>(patch.side) / size};
    baked.offset = {static_cast<float>(patch.x) / size, static_cast<float>(patch.y) / size};
  }
  return result;
}

namespace {

// Points each receiver at its patch, the atlases appended to `into` as new sets; null receivers (gone
// while the bake ran) are skipped. Returns how many got a patch.
int apply(const BakeResult& result, std::span<MeshRenderer* const> receivers, LightmapSettings* into) {
  int baked = 0;
  int first_set = -1;
  for (std::size_t r = 0; r < receivers.size() && r < result.patches.size(); ++r) {
    MeshRenderer* renderer = receivers[r];
    const BakedPatch& patch = result.patches[r];
    if (renderer == nullptr || patch.atlas < 0) continue;
    // The sets are added only once a live receiver needs them, so a bake whose receivers are all
    // gone leaves the settings untouched. With 2 sets present, atlas 1 becomes lightmap index 3.
    if (first_set < 0) {
      if (into == nullptr) into = &LightmapSettings::for_current_scene();
      first_set = static_cast<int>(into->sets.size());
      for (const auto& atlas : result.atlases) into->sets.push_back({engine::Asset<Texture>("", atlas), {}});
    }
    renderer->mesh = patch.mesh;
    renderer->lightmap_index = first_set + patch.atlas;
    renderer->lightmap_scale = patch.scale;
    renderer->lightmap_offset = patch.offset;
    ++baked;
  }
  return baked;
}

// A renderer that already has a lightmap keeps it.
bool is_receiver(const MeshRenderer& renderer) {
  return renderer.mesh.get() != nullptr && renderer.lightmap_index < 0 && is_lit(renderer) &&
         !OcclusionBake::moves(renderer.game_object());
}

// The enabled list has no fixed order; a bake's layout must not depend on it.
bool by_place(const BakeSurface& a, const BakeSurface& b) {
  // Exact comparison, since a tolerance would break the consistent ordering that sorting needs.
  for (const int k : {12, 14, 13}) {
    if (a.placement.m[k] != b.placement.m[k]) return a.placement.m[k] < b.placement.m[k];
  }
  return a.mesh.path() < b.mesh.path();
}

}  // namespace

// Bakes at once and blocks until done. The pointers must not be null, and the caller chooses the
// receivers: is_receiver is not consulted here.
int OcclusionBake::bake(const std::span<MeshRenderer* const> receivers,
                        const std::span<const MeshRenderer* const> occluders, LightmapSettings& into,
                        const OcclusionBakeSettings& settings) {
  std::vector<BakeSurface> receiving, occluding;
  for (const MeshRenderer* r : receivers) receiving.push_back(BakeSurface::of(*r));
  for (const MeshRenderer* o : occluders) occluding.push_back(BakeSurface::of(*o));
  return apply(compute(receiving, occluding, settings), receivers, &into);
}

// Meant to be called repeatedly. A finished bake is applied first, which frees running_ so that
// the next can start in the same call; the zero-second wait only asks and does not block. The
// enabled list is scanned only when the enable count has changed. Newcomers that arrive during a
// bake stay in waiting_ until it is done.
void OcclusionBake::bake_new_renderers(const OcclusionBakeSettings& settings) {
  settings_ = settings;
  if (running_.valid() && running_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    apply_finished_bake();
  const std::uint64_t enables = MeshRenderer::enable_count();
  if (enables != seen_enables_) {
    seen_enables_ = enables;
    fresh_.clear();
    // Each renderer is looked at once, when it first shows up enabled.
    for (MeshRenderer* renderer : MeshRenderer::enabled()) {
      if (renderer->occlusion_seen) continue;
      // Set before the test, so a renderer that fails is_receiver now is not considered again
      // later.
      renderer->occlusion_seen = true;
      if (is_receiver(*renderer)) fresh_.push_back(renderer);
    }
    if (stored_ != nullptr && !fresh_.empty() && engine::World::has_current())
      stored_->apply(fresh_, engine::World::current().active_scene_name());
    // Handles replace the raw pointers here, because a renderer may be destroyed before its bake
    // starts.
    for (MeshRenderer* renderer : fresh_) waiting_.emplace_back(renderer);
  }
  if (!running_.valid() && !waiting_.empty()) start_bake();
}

// Takes everything in waiting_, drops renderers that are gone or have a lightmap by now, and
// launches a bake for the rest. It may launch none, leaving running_ invalid, but waiting_ is
// emptied either way.
void OcclusionBake::start_bake() {
  running_for_.clear();
  std::vector<BakeSurface> receivers, occluders;
  for (const engine::Handle<MeshRenderer>& handle : waiting_) {
    const MeshRenderer* renderer = handle.get();
    if (renderer == nullptr || renderer->lightmap_index >= 0) continue;
    running_for_.push_back(handle);
    receivers.push_back(BakeSurface::of(*renderer));
  }
  waiting_.clear();
  if (running_for_.empty() || !engine::World::has_current()) {
    running_for_.clear();
    return;
  }
  // Occluders are all still renderers enabled now, receivers included, so a surface can also shade
  // itself.
  for (const MeshRenderer* renderer : MeshRenderer::enabled()) {
    if (renderer->mesh.get() != nullptr && !moves(renderer->game_object()))
      occluders.push_back(BakeSurface::of(*renderer));
  }
  // Receivers and their handles sort together.
  std::vector<std::size_t> order(receivers.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return by_place(receivers[a], receivers[b]); });
  std::vector<BakeSurface> sorted;
  std::vector<engine::Handle<MeshRenderer>> handles;
  for (const std::size_t i : order) {
    sorted.push_back(std::move(receivers[i]));
    handles.push_back(running_for_[i]);
  }
  // Same order as `sorted`, since apply_finished_bake pairs handles with patches by index.
  running_for_ = std::move(handles);
  std::stable_sort(occluders.begin(), occluders.end(), by_place);
  // The job owns its surfaces and a copy of the settings, so later calls may change settings_
  // while it runs.
  running_ = std::async(std::launch::async,
                        [receivers = std::move(sorted), occluders = std::move(occluders),
                         settings = settings_] { return compute(receivers, occluders, settings); });
}

void OcclusionBake::apply_finished_bake() {
  BakeResult result;
  try {
    // Waits if the job is still running, rethrows what it threw, and leaves running_ invalid in
    // both cases, which lets another bake start.
    result = running_.get();
  } catch (const std::exception& fault) {
    // Out of memory, most likely: the renderers stay without occlusion, which is how they look now.
    engine::Log::error(std::string("Occlusion bake failed (") + fault.what() + "); " +
                       std::to_string(running_for_.size()) + " renderers stay without it");
    running_for_.clear();
    return;
  }
  std::vector<MeshRenderer*> receivers;
  receivers.reserve(running_for_.size());
  for (const engine::Handle<MeshRenderer>& handle : running_for_) {
    // A null takes the place of a dropped renderer, so the others keep their index.
    MeshRenderer* renderer = handle.get();
    // Gone while the bake ran, or given a lightmap meanwhile (a lightmap group's switch): left alone.
    receivers.push_back(renderer != nullptr && renderer->lightmap_index < 0 ? renderer : nullptr);
  }
  running_for_.clear();
  const int baked = apply(result, receivers, nullptr);
  if (baked > 0) {
    engine::Log::info("Occlusion baked for " + std::to_string(baked) + " of " +
                      std::to_string(receivers.size()) + " still renderers into " +
                      std::to_string(result.atlases.size()) + " lightmaps");
  }
}

void OcclusionBake::finish_bakes() {
  // Applying one bake can leave newcomers in waiting_, so this goes round again. The second check
  // is needed because start_bake may find nobody left to bake for.
  while (baking()) {
    if (!running_.valid()) start_bake();
    if (running_.valid()) apply_finished_bake();
  }
}

}  // namespace hm::render
