/*
 * Uploads meshes and textures to OpenGL the first time they are asked for and returns the stored
 * copy afterwards. The serial alone is the key, so data changed under the same serial keeps
 * drawing as the old copy. Both lookups stamp their entry with the frame counter that
 * begin_frame() advances, and a periodic sweep deletes entries whose stamp has grown too old.
 * Lookups, sweep and destructor make GL calls, so the context must be current for them.
 */
#include "platform/desktop/gl_resource_cache.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/app/quality.h"
#include "platform/engine/log.h"

namespace hm::desktop {

using render::Mesh;
using render::Texture;

namespace {

// Position 3, normal 3, uv 2, lightmap uv 2, colour 4.
constexpr GLsizei kFloatsPerVertex = 14;

// Needs the vertex array and the vertex buffer bound, because GL records both in the attribute.
// With a buffer bound, the pointer argument is a byte offset: 10 floats become byte 40 of a
// 56-byte vertex.
void set_attribute(const GLuint location, const GLint components, const int offset_floats) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(
      location, components, GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float),
      reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset_floats) * sizeof(float)));
}

// Halves the larger side, rounding down as GL does, until it reaches 1: 256 x 64 gives 9 levels, 5
// x 5 gives 3 (5, 2, 1).
int mip_level_count(const int width, const int height) {
  int levels = 1;
  for (int side = std::max(width, height); side > 1; side /= 2) ++levels;
  return levels;
}

}  // namespace

GlResourceCache::~GlResourceCache() {
  for (auto& [serial, mesh] : meshes_) {
    glDeleteVertexArrays(1, &mesh.vertex_array);
    glDeleteBuffers(1, &mesh.vertex_buffer);
    glDeleteBuffers(1, &mesh.index_buffer);
  }
  for (auto& [serial, texture] : textures_) glDeleteTextures(1, &texture.id);
}

GpuMesh GlResourceCache::upload(const Mesh& mesh) const {
  // Mesh data built in code skips the loaders' checks; a short normal array must not be read past.
  std::string error;
  if (!mesh.validate(error)) {
    engine::Log::warning("A mesh cannot be drawn: " + error);
    // bind_mesh() stores this empty result too, so the warning is not repeated while the entry
    // lives. Its names are 0, which the delete calls ignore.
    return {};
  }
  std::vector<float> vertices;
  vertices.reserve(mesh.vertex_count() * kFloatsPerVertex);
  for (std::size_t i = 0; i < mesh.vertex_count(); ++i) {
    const engine::Vec3 p = mesh.positions[i];
    // Absent streams get defaults so that each vertex still fills all 14 floats and one layout
    // fits every mesh.
    const engine::Vec3 n = mesh.normals.empty() ? engine::Vec3::up() : mesh.normals[i];
    const engine::Vec2 uv = mesh.uvs.empty() ? engine::Vec2{} : mesh.uvs[i];
    const engine::Vec2 lightmap_uv = mesh.lightmap_uvs.empty() ? uv : mesh.lightmap_uvs[i];
    const engine::Color c = mesh.colors.empty() ? engine::Color{} : mesh.colors[i];
    vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, lightmap_uv.x, lightmap_uv.y,
                                     c.r, c.g, c.b, c.a});
  }
  GpuMesh gpu;
  gpu.valid = true;
  glGenVertexArrays(1, &gpu.vertex_array);
  glBindVertexArray(gpu.vertex_array);
  glGenBuffers(1, &gpu.vertex_buffer);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertex_buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &gpu.index_buffer);
  // The vertex array remembers this binding, so it must be bound first; binding it later brings
  // the indices back.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.index_buffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  // Locations match the inputs of the surface shader. Each offset is the sum of the sizes before
  // it, ending at 10 + 4 = 14.
  set_attribute(0, 3, 0);
  set_attribute(1, 3, 3);
  set_attribute(2, 2, 6);
  set_attribute(3, 2, 8);
  set_attribute(4, 4, 10);
  return gpu;
}

// The returned reference survives later insertions, since an unordered_map does not move its
// elements, but not the entry's release in begin_frame().
const GpuMesh& GlResourceCache::bind_mesh(const Mesh& mesh) {
  auto found = meshes_.find(mesh.serial.value());
  if (found == meshes_.end()) {
    // upload() leaves a valid mesh's new vertex array bound, so only the other branch has to bind.
    found = meshes_.emplace(mesh.serial.value(), upload(mesh)).first;
  } else {
    glBindVertexArray(found->second.vertex_array);
  }
  found->second.last_used_frame = frame_;
  return found->second;
}

GpuTexture GlResourceCache::upload(const Texture& texture) const {
  GpuTexture gpu;
  glGenTextures(1, &gpu.id);
  glBindTexture(GL_TEXTURE_2D, gpu.id);
  const render::Image& image = texture.image;
  // An empty picture draws as one white pixel rather than sampling nothing.
  static constexpr std::uint8_t kWhite[4] = {255, 255, 255, 255};
  // A buffer shorter than its stated size counts as empty, because GL would read past its end: 2 x
  // 2 pixels need 16 bytes.
  const bool empty =
      image.empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, empty ? 1 : image.width, empty ? 1 : image.height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, empty ? kWhite : image.rgba.data());
  const GLint wrap = texture.wrap == render::TextureWrap::repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  const bool mipmaps = texture.mipmaps && !empty;
  if (mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    gpu.mip_levels = mip_level_count(image.width, image.height);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture.smooth ? GL_LINEAR : GL_NEAREST);
  // A mipmap filter on a texture without its mip levels would make it incomplete, so the choice
  // follows `mipmaps`.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mipmaps ? (texture.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                          : (texture.smooth ? GL_LINEAR : GL_NEAREST));
  return gpu;
}

// An upload or a changed limit rebinds the active unit's 2D texture, so callers must bind the
// returned name themselves.
GLuint GlResourceCache::texture(const Texture& texture) {
  auto found = textures_.find(texture.serial.value());
  if (found == textures_.end()) found = textures_.emplace(texture.serial.value(), upload(texture)).first;
  GpuTexture& gpu = found->second;
  gpu.last_used_frame = frame_;
  // The texture limit skips the largest mip levels; textures without mip levels keep full size.
  const int limit = app::Quality::master_texture_limit();
  if (gpu.mip_levels > 1 && gpu.applied_texture_limit != limit) {
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    // Base level 2 makes a 256-pixel texture sample from 64 pixels down. The clamp keeps at least
    // the smallest level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, std::min(limit, gpu.mip_levels - 1));
    gpu.applied_texture_limit = limit;
  }
  return gpu.id;
}

void GlResourceCache::begin_frame() {
  ++frame_;
  // Sweeping only at multiples of kIdleFrames means an entry goes 300 to 599 frames after its last
  // use.
  if (frame_ % kIdleFrames == 0) release_idle();
}

void GlResourceCache::release_idle() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame_ - it->second.last_used_frame < kIdleFrames) {
      ++it;
      continue;
    }
    glDeleteVertexArrays(1, &it->second.vertex_array);
    glDeleteBuffers(1, &it->second.vertex_buffer);
    glDeleteBuffers(1, &it->second.index_buffer);
    // erase() returns the next entry, so the iterator advances itself only when an entry is kept.
    it = meshes_.erase(it);
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.last_used_frame < kIdleFrames) {
      ++it;
      continue;
    }
    glDeleteTextures(1, &it->second.id);
    it = textures_.erase(it);
  }
}

}  // namespace hm::desktop
