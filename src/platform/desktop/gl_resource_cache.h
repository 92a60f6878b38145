#pragma once
// GPU copies of meshes and textures, keyed by their ResourceSerial. An entry not used for a few
// seconds of frames is released; using it again uploads it again.

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace hm::desktop {

struct GpuMesh {
  GLuint vertex_array = 0;
  GLuint vertex_buffer = 0;
  GLuint index_buffer = 0;
  std::uint64_t last_used_frame = 0;
  bool valid = false;  // false for mesh data that breaks the mesh rules: it is not drawn
};

struct GpuTexture {
  GLuint id = 0;
  int mip_levels = 1;             // levels uploaded, including the full-size one
  int applied_texture_limit = 0;  // the quality texture limit its base level was set for
  std::uint64_t last_used_frame = 0;
};

class GlResourceCache {
 public:
  // Frames an entry may go unused before it is released (about five seconds at 60 frames per second).
  static constexpr std::uint64_t kIdleFrames = 300;

  GlResourceCache() = default;
  GlResourceCache(const GlResourceCache&) = delete;
  GlResourceCache& operator=(const GlResourceCache&) = delete;
  ~GlResourceCache();

  // The GPU copy of `mesh`, uploaded on first use; the vertex array is bound. A mesh that fails its
  // checks is reported once and comes back not valid.
  const GpuMesh& bind_mesh(const render::Mesh& mesh);
  // The GL texture of `texture`, uploaded on first use, with the quality texture limit applied.
  GLuint texture(const render::Texture& texture);

  // Starts a frame; every few seconds releases what went unused.
  void begin_frame();

 private:
  GpuMesh upload(const render::Mesh& mesh) const;
  GpuTexture upload(const render::Texture& texture) const;
  void release_idle();

  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  std::unordered_map<std::uint64_t, GpuTexture> textures_;
  std::uint64_t frame_ = 0;
};

}  // namespace hm::desktop
