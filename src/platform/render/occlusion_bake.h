#pragma once
// Ambient occlusion of the still parts of a place, in lightmaps, so that corners, doorways and the
// ground round everything that stands on it are darker. Each texel of a surface casts a fixed fan of
// short rays over its hemisphere against every still triangle; the share that meets nothing within
// `ray_length` is how much of the sky's light it gets. The result is the same on every run and every
// machine thread count (each texel is worked out on its own).
//
// The places, levels and scenes the game ships come with their lightmaps baked ahead of time
// (StoredLightmaps). Whatever shows up without one is baked beside the frame, on a worker thread, and
// drawn without occlusion until its bake is ready, so the game never stops for it.
//
// A receiver samples its patch through the mesh's second UV set (`Mesh::lightmap_uvs`, written by
// the asset tool for the kit, or laid out here for meshes without one) and its renderer's
// lightmap_scale and lightmap_offset into one of the atlases added to the scene's LightmapSettings.

#include <future>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/world.h"
#include "platform/render/lightmap_settings.h"
#include "platform/render/mat4.h"
#include "platform/render/mesh_renderer.h"

namespace hm::render {

class StoredLightmaps;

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

// A renderer as a bake sees it, copied out of the scene so that the bake can run beside the frame.
struct BakeSurface {
  engine::Asset<Mesh> mesh;
  Mat4 placement;
  bool mirrored = false;  // its scale turns it inside out

  static BakeSurface of(const MeshRenderer& renderer);
};

// Where a receiver's patch lies, and the mesh to draw it with (a copy with a second UV set when the
// receiver's mesh had none). `atlas` -1: the receiver got no patch.
struct BakedPatch {
  int atlas = -1;
  engine::Vec2 scale{1.0f, 1.0f};
  engine::Vec2 offset{0.0f, 0.0f};
  engine::Asset<Mesh> mesh;
};

struct BakeResult {
  std::vector<std::shared_ptr<const Texture>> atlases;
  std::vector<BakedPatch> patches;  // one per receiver, in the receivers' order
};

class OcclusionBake {
 public:
  OcclusionBake() = default;
  OcclusionBake(const OcclusionBake&) = delete;
  OcclusionBake& operator=(const OcclusionBake&) = delete;
  ~OcclusionBake();  // waits for a bake still running; its result is dropped

  // Bakes `receivers` against the triangles of `occluders` (list the receivers among them). Touches
  // nothing but its arguments, so it may run on any thread.
  static BakeResult compute(std::span<const BakeSurface> receivers, std::span<const BakeSurface> occluders,
                            const OcclusionBakeSettings& settings = {});

  // The same for renderers, at once: the atlases become new sets of `into` and each receiver points
  // at its patch. Returns how many receivers got a patch.
  static int bake(std::span<MeshRenderer* const> receivers, std::span<const MeshRenderer* const> occluders,
                  LightmapSettings& into, const OcclusionBakeSettings& settings = {});

  // Whether the object or one of its parents moves by itself (a body, an animation, an agent, or a
  // component registered as moving its object: a turning windmill, a door, a pickup that spins):
  // such renderers are neither baked nor occlude.
  static bool moves(const engine::GameObject& object);

  // Where renderers look for a lightmap baked ahead of time before one is baked for them (none:
  // everything is baked here). The store must outlive this bake.
  void use_stored(StoredLightmaps* stored) { stored_ = stored; }
  // Looks at the still renderers enabled since the last call that have no lightmap yet: those the
  // store knows take their stored patch; the rest are baked against every still renderer enabled, on
  // a worker thread, and get their patch in a later call once the bake is done. Cheap when nothing new
  // was enabled and no bake is running; the render step calls it before drawing.
  void bake_new_renderers(const OcclusionBakeSettings& settings = {});
  // Blocks until no bake is running or waiting, giving every receiver its patch (runs that save a
  // picture, tests).
  void finish_bakes();
  bool baking() const { return running_.valid() || !waiting_.empty(); }

 private:
  void start_bake();
  void apply_finished_bake();

  StoredLightmaps* stored_ = nullptr;
  std::uint64_t seen_enables_ = 0;
  std::vector<MeshRenderer*> fresh_;                       // reused by every call
  std::vector<engine::Handle<MeshRenderer>> waiting_;      // for the next bake
  std::vector<engine::Handle<MeshRenderer>> running_for_;  // the running bake's receivers
  std::future<BakeResult> running_;
  OcclusionBakeSettings settings_;
};

}  // namespace hm::render
