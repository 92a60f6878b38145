#pragma once
// Bakes ambient occlusion of the still parts of a place into lightmaps on the CPU when they appear,
// so that corners, doorways and the ground round everything that stands on it are darker. Each texel
// of a surface casts a fixed fan of short rays over its hemisphere against every still triangle; the
// share that meets nothing within `ray_length` is how much of the sky's light it gets. The result
// is the same on every run and every machine thread count (each texel is worked out on its own).
//
// A receiver samples its patch through the mesh's second UV set (`Mesh::lightmap_uvs`, written by
// the asset tool for the kit, or laid out here for meshes without one) and its renderer's
// lightmap_scale and lightmap_offset into one of the atlases added to the scene's LightmapSettings.

#include <span>
#include <vector>

#include "platform/engine/world.h"
#include "platform/render/lightmap_settings.h"
#include "platform/render/mesh_renderer.h"

namespace hm::render {

struct OcclusionBakeSettings {
  float texels_per_unit = 3.0f;  // lightmap texels per unit of surface, before the patch limits
  int min_patch = 8;             // texels along a patch's side
  int max_patch = 256;
  int atlas_size = 1024;    // texels along an atlas's side
  int max_atlases = 4;      // receivers that fit in none keep no lightmap
  int rays = 16;            // per texel
  float ray_length = 2.0f;  // units: occluders farther away than this darken nothing
  float strength = 0.8f;    // how much of the light a wholly enclosed texel loses
};

class OcclusionBake {
 public:
  // Bakes `receivers` against the triangles of `occluders` (list the receivers among them) into new
  // sets of `into`, and points each receiver at its patch; a receiver whose mesh has no second UV
  // set gets a copy that has one. Returns how many receivers got a patch.
  static int bake(std::span<MeshRenderer* const> receivers, std::span<const MeshRenderer* const> occluders,
                  LightmapSettings& into, const OcclusionBakeSettings& settings = {});

  // Whether the object or one of its parents moves by itself (a body, an animation, an agent, or a
  // component registered as moving its object: a turning windmill, a door, a pickup that spins):
  // such renderers are neither baked nor occlude.
  static bool moves(const engine::GameObject& object);

  // Bakes the still renderers enabled since the last call that have no lightmap yet, against every
  // still renderer enabled, into the current scene's LightmapSettings. Cheap when nothing new was
  // enabled; the render step calls it before drawing.
  void bake_new_renderers(const OcclusionBakeSettings& settings = {});

 private:
  std::uint64_t seen_enables_ = 0;
  std::vector<MeshRenderer*> receivers_;
  std::vector<const MeshRenderer*> occluders_;
};

}  // namespace hm::render
