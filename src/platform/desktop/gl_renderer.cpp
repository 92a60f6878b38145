// The GPU renderer. Sections:
//   set-up          programs, built-in textures, buffers
//   the scene       per-camera clearing, the scene target, end of the scene
//   instances       per-draw data packed once per camera, instanced batches
//   passes          shadow map, surfaces, sky
//   quads           decals and particles, batched by texture and blending
#include "platform/desktop/gl_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/gl_shaders.h"

namespace hm::desktop {

using engine::Color;
using engine::Vec3;
using render::Mat4;

namespace {

// Quads drawn in one batch; the index buffer is built once for this many.
constexpr std::size_t kMaxQuadsPerBatch = 2048;
constexpr std::size_t kQuadFloatsPerVertex = 9;  // position 3, uv 2, colour 4
// Model matrix 16, normal matrix as three padded columns 12, lightmap scale and offset 4.
constexpr std::size_t kInstanceFloats = 32;

// Expects size * size * 4 bytes and leaves the new texture bound to the active unit.
GLuint make_texture(const int size, const std::vector<std::uint8_t>& rgba) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL's default minifying filter reads mipmaps. None are made here, so without this line the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

// A picture of `size` x `size` whose pixels `shade` gives from their place in -1..1.
template <class Shade>
std::vector<std::uint8_t> shaded_pixels(const int size, Shade shade) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size * 4), 255);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Taken at pixel centres: with size 32, x = 0 gives -0.96875 and x = 31 gives 0.96875, so
      // the picture is symmetrical.
      const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const Color c = shade(dx, dy);
      std::uint8_t* p = &rgba[static_cast<std::size_t>((y * size + x) * 4)];
      p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f);
      p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f);
      p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f);
      p[3] = static_cast<std::uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f);
    }
  }
  return rgba;
}

// Only alpha varies: halfway out fade is 0.5 and alpha 0.25, and from distance 1 outward, in the
// corners, alpha is 0.
Color soft_dot(const float dx, const float dy) {
  const float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
  return {1.0f, 1.0f, 1.0f, fade * fade};
}

// A dark hole with a scorched, cracked rim that fades into the surface.
Color bullet_hole(const float dx, const float dy) {
  const float r = std::sqrt(dx * dx + dy * dy);
  const float angle = std::atan2(dy, dx);
  // Stays within 0 to 1 around the circle, so the rim below reaches zero at a radius between 0.25
  // + 0.45 = 0.7 and 0.25 + 0.75 = 1, and the mark fades out by the edge of the picture.
  const float cracks = 0.5f + 0.5f * std::sin(angle * 7.0f) * std::sin(angle * 3.0f + 1.0f);
  const float rim = std::clamp(1.0f - (r - 0.25f) / (0.45f + 0.3f * cracks), 0.0f, 1.0f);
  const float core = r < 0.22f ? 1.0f : 0.0f;
  // Inside the core the colour is nearly black and alpha is 1. Outside it lightens with the
  // radius: at r = 0.5 the shade is 0.12 + 0.1 = 0.22.
  const float shade = core > 0.0f ? 0.02f : 0.12f + 0.2f * r;
  return {shade, shade * 0.95f, shade * 0.9f, std::max(core, rim * rim * 0.85f)};
}

void set_color3(const GLint location, const Color c) {
  glUniform3f(location, c.r, c.g, c.b);
}

void set_vec3(const GLint location, const Vec3 v) {
  glUniform3f(location, v.x, v.y, v.z);
}

std::unique_ptr<GlProgram> build_program(const char* vertex, const char* fragment, const char* name,
                                         std::string& error) {
  std::unique_ptr<GlProgram> program =
      GlProgram::build(shader_source(vertex, GlslDialect::desktop_330).c_str(),
                       shader_source(fragment, GlslDialect::desktop_330).c_str(), error);
  if (!program) error = std::string(name) + " program: " + error;
  return program;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// set-up

std::unique_ptr<GlRenderer> GlRenderer::create(std::shared_ptr<SdlWindow> window, std::string& error) {
  Programs programs;
  // Slots are matched to kShaderPrograms by position, so the two orders must agree, and the table
  // must not have more entries than there are slots.
  std::unique_ptr<GlProgram>* slots[] = {&programs.surface, &programs.shadow, &programs.sky,
                                         &programs.billboard};
  for (std::size_t i = 0; i < kShaderPrograms.size(); ++i) {
    const ShaderProgramSource& source = kShaderPrograms[i];
    *slots[i] = build_program(source.vertex, source.fragment, source.name, error);
    // Programs built before the failing one are released when the local Programs goes out of
    // scope.
    if (!*slots[i]) return nullptr;
  }
  std::unique_ptr<ImGuiUiPainter> ui_painter = ImGuiUiPainter::create(error);
  if (!ui_painter) return nullptr;
  return std::unique_ptr<GlRenderer>(
      new GlRenderer(std::move(window), std::move(programs), std::move(ui_painter)));
}

GlRenderer::GlRenderer(std::shared_ptr<SdlWindow> window, Programs programs,
                       std::unique_ptr<ImGuiUiPainter> ui_painter)
    : window_(std::move(window)), programs_(std::move(programs)), ui_painter_(std::move(ui_painter)) {
  const GlProgram& s = *programs_.surface;
  // Locations are assigned by position, so this list must keep the order of the fields in
  // SurfaceUniforms; the sky's list below works the same way.
  surface_uniforms_ = {s.uniform("u_view_projection"),
                       s.uniform("u_shadow_view_projection"),
                       s.uniform("u_texture"),
                       s.uniform("u_lightmap"),
                       s.uniform("u_shadow_map"),
                       s.uniform("u_shadows"),
                       s.uniform("u_shadow_texel"),
                       s.uniform("u_color"),
                       s.uniform("u_emission"),
                       s.uniform("u_lit"),
                       s.uniform("u_has_lightmap"),
                       s.uniform("u_ambient"),
                       s.uniform("u_sun_direction"),
                       s.uniform("u_sun_color"),
                       s.uniform("u_point_count"),
                       s.uniform("u_point_position"),
                       s.uniform("u_point_color"),
                       s.uniform("u_point_range"),
                       s.uniform("u_fog"),
                       s.uniform("u_fog_color"),
                       s.uniform("u_fog_density"),
                       s.uniform("u_fog_distance"),
                       s.uniform("u_horizon_color"),
                       s.uniform("u_eye")};
  const GlProgram& k = *programs_.sky;
  sky_uniforms_ = {k.uniform("u_eye_right"),     k.uniform("u_eye_up"),       k.uniform("u_eye_forward"),
                   k.uniform("u_tan_half_fov"),  k.uniform("u_zenith_color"), k.uniform("u_horizon_color"),
                   k.uniform("u_sun_direction"), k.uniform("u_sun_color"),    k.uniform("u_fog"),
                   k.uniform("u_fog_color")};
  shadow_view_projection_ = programs_.shadow->uniform("u_view_projection");
  billboard_view_projection_ = programs_.billboard->uniform("u_view_projection");
  billboard_texture_ = programs_.billboard->uniform("u_texture");
  // Bound where a material has no texture or a draw has no lightmap, so both texture units hold a
  // complete texture.
  white_texture_ = make_texture(1, {255, 255, 255, 255});
  dot_texture_ = make_texture(32, shaded_pixels(32, soft_dot));
  bullet_hole_texture_ = make_texture(64, shaded_pixels(64, bullet_hole));

  // A core-profile context draws nothing without a vertex array bound, even when no attribute is
  // read; draw_sky uses this one.
  glGenVertexArrays(1, &empty_array_);
  glGenBuffers(1, &instance_buffer_);

  glGenVertexArrays(1, &quad_array_);
  // From here to the unbind, the array records the index buffer and the attribute layout with its
  // source buffer. The GL_ARRAY_BUFFER binding itself is not recorded, which is why draw_quads
  // binds it again before vertices are uploaded.
  glBindVertexArray(quad_array_);
  glGenBuffers(1, &quad_vertices_buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, quad_vertices_buffer_);
  // Room for 2048 * 4 * 9 = 73728 floats, or 294912 bytes. The store is made once, and flush_quads
  // writes each batch from its start.
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(kMaxQuadsPerBatch * 4 * kQuadFloatsPerVertex * sizeof(float)), nullptr,
               GL_STREAM_DRAW);
  std::vector<std::uint32_t> indices;
  indices.reserve(kMaxQuadsPerBatch * 6);
  for (std::uint32_t quad = 0; quad < kMaxQuadsPerBatch; ++quad) {
    const std::uint32_t v = quad * 4;
    // Quad 1 owns vertices 4 to 7 and gives the triangles 4, 5, 6 and 4, 6, 7, so the corners of a
    // quad must be stored going round its edge.
    indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
  }
  glGenBuffers(1, &quad_index_buffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quad_index_buffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = kQuadFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
  // While the array stays bound, binding another index buffer would replace the one it has
  // recorded.
  glBindVertexArray(0);
  quad_vertices_.reserve(kMaxQuadsPerBatch * 4 * kQuadFloatsPerVertex);
}

// Needs the GL context current. The members are destroyed after this body, so window_ still holds
// the window while these names are deleted.
GlRenderer::~GlRenderer() {
  glDeleteVertexArrays(1, &quad_array_);
  glDeleteVertexArrays(1, &empty_array_);
  glDeleteBuffers(1, &quad_vertices_buffer_);
  glDeleteBuffers(1, &quad_index_buffer_);
  glDeleteBuffers(1, &instance_buffer_);
  glDeleteTextures(1, &white_texture_);
  glDeleteTextures(1, &dot_texture_);
  glDeleteTextures(1, &bullet_hole_texture_);
}

GLuint GlRenderer::texture_or(const render::Texture* texture, const GLuint fallback) {
  return texture != nullptr ? cache_.texture(*texture) : fallback;
}

// ---------------------------------------------------------------------------------------------
// the scene

void GlRenderer::begin_scene(const render::RenderFrame& frame) {
  // draw() comes here only while no scene is open, so the cameras drawn before end_scene share one
  // cache frame and one draw count.
  cache_.begin_frame();
  draw_calls_ = 0;
  const app::Resolution drawable = window_->drawable_size();
  // The frame that opens the scene sets the scale for the cameras that follow. std::clamp lets NaN
  // through, hence the finite test; a scale of 0.1 is raised to 0.25.
  const float scale = frame.has_camera && std::isfinite(frame.quality.render_scale)
                          ? std::clamp(frame.quality.render_scale, 0.25f, 1.0f)
                          : 1.0f;
  scene_scale_ = scale;
  // At 1281 x 721 and scale 0.5 the products 640.5 and 360.5 round to 641 and 361. The lower limit
  // of 1 keeps a drawable of size 0 from asking for an empty target.
  scene_target_.bind(std::max(1, static_cast<int>(std::lround(static_cast<float>(drawable.width) * scale))),
                     std::max(1, static_cast<int>(std::lround(static_cast<float>(drawable.height) * scale))),
                     frame.has_camera ? frame.quality.msaa_samples : 0);
  glViewport(0, 0, scene_target_.width(), scene_target_.height());
  // The scissor and the depth mask both limit glClear, so they are reset to let the black clear
  // reach the whole target, including areas no camera's viewport covers.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  scene_open_ = true;
}

void GlRenderer::clear(const render::RenderFrame& frame) const {
  // The viewport is scaled along with the target: at scale 0.5 an origin of 400 becomes 200.
  const auto x = static_cast<GLint>(std::lround(frame.viewport_origin.x * scene_scale_));
  const auto y = static_cast<GLint>(std::lround(frame.viewport_origin.y * scene_scale_));
  const auto width =
      std::max<GLsizei>(1, static_cast<GLsizei>(std::lround(frame.viewport_size.x * scene_scale_)));
  const auto height =
      std::max<GLsizei>(1, static_cast<GLsizei>(std::lround(frame.viewport_size.y * scene_scale_)));
  glViewport(x, y, width, height);
  // The viewport does not limit glClear but the scissor does, so one camera's clear leaves the
  // rest of the target alone. It stays on until the end of draw().
  glScissor(x, y, width, height);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(frame.clear_color.r, frame.clear_color.g, frame.clear_color.b, 1.0f);
  // Depth is cleared even when the colour is kept, so a camera drawn over an earlier picture is
  // not hidden by that picture's depth.
  glClear(frame.clear_color_buffer ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
}

// Draws one camera into the open scene. Opaque surfaces come first because the later steps test
// against the depth they leave; the sky then fills the gaps, and whatever blends comes after it,
// since blending needs the finished background.
void GlRenderer::draw(const render::RenderFrame& frame) {
  if (!scene_open_) begin_scene(frame);
  // The scene is open by now even without a camera, so end_scene still has a black picture to
  // present.
  if (!frame.has_camera) return;
  // Must come before the shadow map and the surfaces: draw_batch only points into the buffer
  // filled here.
  upload_instances(frame);
  if (frame.sun.shadows) draw_shadow_map(frame);
  // Bound again for the scene after the shadow pass, at the size begin_scene chose.
  scene_target_.bind(scene_target_.width(), scene_target_.height(), frame.quality.msaa_samples);
  clear(frame);
  const Mat4 view_projection = frame.projection * frame.view;
  glEnable(GL_DEPTH_TEST);
  // Lets a fragment at the cleared depth of 1 pass, which GL_LESS would refuse. It is set for each
  // camera because the shadow pass switches to GL_LESS.
  glDepthFunc(GL_LEQUAL);
  // Front faces wind clockwise on screen in the game's left-handed space.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glUseProgram(programs_.surface->id());
  set_surface_uniforms(frame, view_projection);
  // Opaque draws stand first in the instance buffer, so their base is 0.
  for (const render::DrawBatch batch : frame.opaque_batches) draw_batch(frame.opaque, batch, 0, false);
  if (frame.draw_sky) draw_sky(frame);
  draw_decals(frame, view_projection);
  // The sky and the decals may have switched programs. Uniform values stay with their program, so
  // those from set_surface_uniforms still hold.
  glUseProgram(programs_.surface->id());
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces are hidden by opaque ones but write no depth, so they do not hide one
  // another.
  glDepthMask(GL_FALSE);
  // With 10 opaque draws and 4 shadow casters, the first transparent instance has index 14.
  const std::size_t transparent_base = frame.opaque.size() + frame.shadow_casters.size();
  for (std::uint32_t i = 0; i < frame.transparent.size(); ++i) {
    // Drawn one at a time in the frame's order, because the result of blending depends on that
    // order.
    draw_batch(frame.transparent, {i, 1}, transparent_base, false);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  draw_billboards(frame, view_projection);
  glBindVertexArray(0);
  // Left on, the scissor would cut whatever is drawn next to this camera's rectangle.
  glDisable(GL_SCISSOR_TEST);
}

// Without an open scene nothing is presented and the last draw count is kept. The viewport is set
// in both cases, so later drawing covers the whole drawable instead of the last camera's scaled
// rectangle.
void GlRenderer::end_scene() {
  if (scene_open_) {
    const app::Resolution drawable = window_->drawable_size();
    scene_target_.present(drawable.width, drawable.height);
    scene_open_ = false;
    last_draw_calls_ = draw_calls_;
  }
  const app::Resolution drawable = window_->drawable_size();
  glViewport(0, 0, drawable.width, drawable.height);
}

// Painted at the full drawable size, so the render scale does not affect the UI; textures come
// from the same cache as the scene's.
void GlRenderer::draw_ui(const ui::UiDrawList& list) {
  const app::Resolution drawable = window_->drawable_size();
  ui_painter_->paint(list, drawable.width, drawable.height, cache_);
}

// ---------------------------------------------------------------------------------------------
// instances

void GlRenderer::upload_instances(const render::RenderFrame& frame) {
  // The lists are packed as opaque, shadow casters, transparent. draw() and draw_shadow_map work
  // out their list bases from this order, so a change here must be made there too.
  instance_data_.clear();
  for (const std::vector<render::MeshDraw>* list :
       {&frame.opaque, &frame.shadow_casters, &frame.transparent}) {
    for (const render::MeshDraw& draw : *list) {
      instance_data_.insert(instance_data_.end(), std::begin(draw.model.m), std::end(draw.model.m));
      // Each column is padded to four floats, so an instance takes 16 + 3 * 4 + 4 = 32 floats, the
      // kInstanceFloats that the count below and the offsets in bind_instances depend on.
      for (int column = 0; column < 3; ++column) {
        instance_data_.insert(instance_data_.end(),
                              {draw.normal_matrix.at(0, column), draw.normal_matrix.at(1, column),
                               draw.normal_matrix.at(2, column), 0.0f});
      }
      instance_data_.insert(instance_data_.end(), {draw.lightmap_scale.x, draw.lightmap_scale.y,
                                                   draw.lightmap_offset.x, draw.lightmap_offset.y});
    }
  }
  const std::size_t instances = instance_data_.size() / kInstanceFloats;
  glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
  if (instances > instance_capacity_) {
    // Grows to twice the need: 300 instances make room for 600, and a later camera with 500 keeps
    // that size. The least is 256.
    instance_capacity_ = std::max<std::size_t>(instances * 2, 256);
  }
  // A fresh store each camera, so the driver need not wait for the previous draws to finish.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_capacity_ * kInstanceFloats * sizeof(float)),
               nullptr, GL_STREAM_DRAW);
  // Only the filled part is written; the rest of the store stays undefined and no batch points at
  // it.
  if (!instance_data_.empty()) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instance_data_.size() * sizeof(float)),
                    instance_data_.data());
  }
}

// Attribute settings go into the vertex array that is bound at the time, so draw_batch calls
// cache_.bind_mesh before this. They hold for one batch and are set again for the next.
void GlRenderer::bind_instances(const std::size_t first_instance) const {
  // OpenGL ES 3.0 has no base instance, so the attributes point at the batch's first instance.
  glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
  const GLsizei stride = kInstanceFloats * sizeof(float);
  // One instance is 32 * 4 = 128 bytes, so instance 14 begins at byte 1792.
  const std::size_t base = first_instance * kInstanceFloats * sizeof(float);
  const auto attribute = [&](const int location, const int components, const std::size_t offset_floats) {
    const auto index = static_cast<GLuint>(location);
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offset_floats * sizeof(float)));
    // A divisor of 1 moves the attribute on once per instance; the default of 0 would move it on
    // for each vertex.
    glVertexAttribDivisor(index, 1);
  };
  for (int column = 0; column < 4; ++column) {
    // The model matrix is passed as four attributes of four floats at consecutive locations.
    attribute(kInstanceModelLocation + column, 4, static_cast<std::size_t>(column) * 4);
  }
  for (int column = 0; column < 3; ++column) {
    // Reads three floats out of each padded four: the columns begin at floats 16, 20 and 24, and
    // the lightmap values follow at 28.
    attribute(kInstanceNormalLocation + column, 3, 16 + static_cast<std::size_t>(column) * 4);
  }
  attribute(kInstanceLightmapLocation, 4, 28);
}

// Draws batch.count instances with the mesh, index range, material and lightmap of the batch's
// first draw, so draws may share a batch only when these agree. batch.first counts within its own
// list, and list_base moves it to that list's place in the instance buffer. With depth_only the
// material is left alone, as the shadow program is the current one.
void GlRenderer::draw_batch(const std::vector<render::MeshDraw>& draws, const render::DrawBatch batch,
                            const std::size_t list_base, const bool depth_only) {
  const render::MeshDraw& first = draws[batch.first];
  if (first.mesh == nullptr) return;
  // Added as std::size_t, so on a 64-bit system a sum too large for 32 bits does not wrap and pass
  // the check below.
  const std::size_t range_end = std::size_t{first.range.first_index} + first.range.index_count;
  // A range that runs past the mesh's indices is skipped whole, since GL would otherwise read
  // outside the index buffer.
  if (range_end > first.mesh->indices.size()) return;
  if (!depth_only) set_material(first);
  if (!cache_.bind_mesh(*first.mesh).valid) return;
  bind_instances(list_base + batch.first);
  // The start is given to GL in bytes: a first index of 300 becomes 1200.
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(first.range.index_count), GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first.range.first_index) *
                                                        sizeof(std::uint32_t)),
                          static_cast<GLsizei>(batch.count));
  ++draw_calls_;
}

// ---------------------------------------------------------------------------------------------
// passes

void GlRenderer::draw_shadow_map(const render::RenderFrame& frame) {
  shadow_map_.begin(frame.quality.shadow_map_size);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  // Both faces, pushed back a little: thin walls still cast, and lit faces keep off their own shadow.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Shifts depth by 1.5 times the polygon's slope plus 3 of the smallest depth steps, so faces at
  // a steep angle to the sun are moved further than those that face it.
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(programs_.shadow->id());
  glUniformMatrix4fv(shadow_view_projection_, 1, GL_FALSE, frame.sun.shadow_view_projection.m);
  for (const render::DrawBatch batch : frame.opaque_batches) {
    // Only the first draw's flag is read, so it decides for the whole batch.
    if (frame.opaque[batch.first].cast_shadows) draw_batch(frame.opaque, batch, 0, true);
  }
  for (const render::DrawBatch batch : frame.shadow_batches) {
    // Shadow casters follow the opaque draws in the instance buffer, hence this base.
    draw_batch(frame.shadow_casters, batch, frame.opaque.size(), true);
  }
  // Left on, the offset would push back the surfaces of the scene as well.
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Sets what stays the same for all batches of a camera; set_material adds what changes with each
// batch. glUniform writes to the current program, so the surface program must be in use.
void GlRenderer::set_surface_uniforms(const render::RenderFrame& frame, const Mat4& view_projection) const {
  const SurfaceUniforms& u = surface_uniforms_;
  const render::RenderEnvironment& environment = frame.environment;
  glUniformMatrix4fv(u.view_projection, 1, GL_FALSE, view_projection.m);
  glUniformMatrix4fv(u.shadow_view_projection, 1, GL_FALSE, frame.sun.shadow_view_projection.m);
  // Samplers are given texture unit numbers: set_material fills units 0 and 1, and the shadow map
  // is bound to unit 2 below.
  glUniform1i(u.texture, 0);
  glUniform1i(u.lightmap, 1);
  glUniform1i(u.shadow_map, 2);
  glUniform1i(u.shadows, frame.sun.shadows ? 1 : 0);
  // The width of one shadow map pixel in texture coordinates, 1 / 2048 for a map of 2048. The
  // lower limit avoids dividing by zero when the map's size is 0.
  glUniform1f(u.shadow_texel, 1.0f / static_cast<float>(std::max(shadow_map_.size(), 1)));
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, shadow_map_.texture());
  set_color3(u.ambient, environment.ambient_color);
  set_vec3(u.sun_direction, frame.sun.direction);
  set_color3(u.sun_color, frame.sun.color);
  // Lights beyond the limit are dropped from the end of the list, so the order of
  // frame.point_lights decides which ones count.
  const auto points =
      static_cast<GLint>(std::min(frame.point_lights.size(), render::RenderFrame::kMaxPointLights));
  glUniform1i(u.point_count, points);
  float positions[render::RenderFrame::kMaxPointLights * 3] = {};
  float colors[render::RenderFrame::kMaxPointLights * 3] = {};
  // Gives the first four unused lights a range other than 0. A larger kMaxPointLights would need
  // more values here, since the rest of the array starts at 0.
  float ranges[render::RenderFrame::kMaxPointLights] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (GLint i = 0; i < points; ++i) {
    const render::PointLightData& light = frame.point_lights[static_cast<std::size_t>(i)];
    const auto k = static_cast<std::size_t>(i);
    positions[k * 3] = light.position.x;
    positions[k * 3 + 1] = light.position.y;
    positions[k * 3 + 2] = light.position.z;
    colors[k * 3] = light.color.r;
    colors[k * 3 + 1] = light.color.g;
    colors[k * 3 + 2] = light.color.b;
    // A range of 0 would divide by zero in the shader and turn the surface black.
    ranges[k] = std::isfinite(light.range) ? std::max(light.range, 1e-3f) : 1e-3f;
  }
  // The arrays are sent whole, so no values from an earlier camera remain in the unused entries.
  glUniform3fv(u.point_position, static_cast<GLsizei>(render::RenderFrame::kMaxPointLights), positions);
  glUniform3fv(u.point_color, static_cast<GLsizei>(render::RenderFrame::kMaxPointLights), colors);
  glUniform1fv(u.point_range, static_cast<GLsizei>(render::RenderFrame::kMaxPointLights), ranges);
  glUniform1i(u.fog, environment.fog ? 1 : 0);
  set_color3(u.fog_color, environment.fog_color);
  // A density that is negative, infinite or NaN is sent as 0; the fog distance below is treated
  // the same way.
  glUniform1f(u.fog_density,
              std::isfinite(environment.fog_density) ? std::max(environment.fog_density, 0.0f) : 0.0f);
  const float fog_distance = frame.quality.fog_distance;
  glUniform1f(u.fog_distance, std::isfinite(fog_distance) ? std::max(fog_distance, 0.0f) : 0.0f);
  set_color3(u.horizon_color, environment.sky_horizon_color);
  set_vec3(u.eye, frame.eye_position);
}

void GlRenderer::set_material(const render::MeshDraw& draw) {
  // Used for draws without a material. It is static, so it is built once and the reference stays
  // valid.
  static const render::Material kPlainWhite;
  const render::Material& material = draw.material != nullptr ? *draw.material : kPlainWhite;
  const SurfaceUniforms& u = surface_uniforms_;
  glUniform4f(u.color, material.color.r, material.color.g, material.color.b, material.color.a);
  set_color3(u.emission, material.emission);
  glUniform1i(u.lit, material.lit ? 1 : 0);
  glUniform1i(u.has_lightmap, draw.lightmap != nullptr ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  // The unit is made active before texture_or runs, so a bind made during the lookup would fall on
  // this unit and be replaced by this one.
  glBindTexture(GL_TEXTURE_2D, texture_or(material.texture.get(), white_texture_));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, texture_or(draw.lightmap, white_texture_));
}

void GlRenderer::draw_sky(const render::RenderFrame& frame) {
  const SkyUniforms& u = sky_uniforms_;
  const render::RenderEnvironment& environment = frame.environment;
  glUseProgram(programs_.sky->id());
  set_vec3(u.eye_right, frame.eye_right);
  set_vec3(u.eye_up, frame.eye_up);
  set_vec3(u.eye_forward, frame.eye_forward);
  // Half the view's width and height at distance 1: a tan_half_fov_y of 0.5 with an aspect of 2
  // gives 1.0 and 0.5.
  glUniform2f(u.tan_half_fov, frame.tan_half_fov_y * frame.aspect, frame.tan_half_fov_y);
  set_color3(u.zenith_color, environment.skybox_color);
  set_color3(u.horizon_color, environment.sky_horizon_color);
  set_vec3(u.sun_direction, frame.sun.direction);
  set_color3(u.sun_color, frame.sun.color);
  glUniform1i(u.fog, environment.fog ? 1 : 0);
  set_color3(u.fog_color, environment.fog_color);
  // Behind everything: only where no surface wrote depth.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(empty_array_);
  // No attribute arrays stand behind these three vertices, so the vertex shader has to produce
  // their positions itself.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++draw_calls_;
  // Puts back the depth writes and culling that draw() had set; the transparent surfaces drawn
  // later count on the culling.
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

// ---------------------------------------------------------------------------------------------
// quads

void GlRenderer::flush_quads(const GLuint texture, const bool additive) {
  // Also covers the first quad of draw_quads, when the texture changes from 0 but nothing is
  // waiting yet.
  if (quad_vertices_.empty()) return;
  // Both modes weight the quad by its alpha. The additive one keeps the background at full
  // strength, so overlapping quads can only brighten it.
  glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Writes to the buffer that draw_quads has bound, and the draw below uses the program and vertex
  // array it set, so this may only be called from within that setup.
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(quad_vertices_.size() * sizeof(float)),
                  quad_vertices_.data());
  // 108 floats are 108 / 36 = 3 quads, drawn with 18 indices.
  const auto quads = quad_vertices_.size() / (4 * kQuadFloatsPerVertex);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
  ++draw_calls_;
  quad_vertices_.clear();
}

// Draws the quads gathered in quads_ and then empties it, so decals and billboards can use the
// same list in turn. Quads share a draw call only when they are neighbours in the drawing order,
// so batching does not disturb the sorting.
void GlRenderer::draw_quads(const Mat4& view_projection, const bool sort_far_to_near, const Vec3 eye) {
  if (quads_.empty()) return;
  quad_order_.resize(quads_.size());
  for (std::uint32_t i = 0; i < quad_order_.size(); ++i) quad_order_[i] = i;
  if (sort_far_to_near) {
    // Blended particles must cover those behind them.
    std::sort(quad_order_.begin(), quad_order_.end(), [&](const std::uint32_t a, const std::uint32_t b) {
      // Corners 0 and 2 lie opposite each other, so half their sum is the centre of the quad.
      const Vec3 ca = (quads_[a].corners[0] + quads_[a].corners[2]) * 0.5f;
      const Vec3 cb = (quads_[b].corners[0] + quads_[b].corners[2]) * 0.5f;
      // Squared distances sort the same way as distances and need no square root.
      return (ca - eye).length_squared() > (cb - eye).length_squared();
    });
  }
  glUseProgram(programs_.billboard->id());
  glUniformMatrix4fv(billboard_view_projection_, 1, GL_FALSE, view_projection.m);
  glUniform1i(billboard_texture_, 0);
  glBindVertexArray(quad_array_);
  glBindBuffer(GL_ARRAY_BUFFER, quad_vertices_buffer_);
  // Quads are tested against the scene's depth but write none, so overlapping ones blend instead
  // of cutting each other off.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  GLuint batch_texture = 0;
  bool batch_additive = false;
  // Follows the corner order used by draw_decals and draw_billboards: first -right -up, then
  // +right -up, +right +up and -right +up.
  constexpr float kUvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const std::uint32_t index : quad_order_) {
    const Quad& quad = quads_[index];
    // Tested before the quad is added, so a batch stops at 2048 quads, the most the vertex and
    // index buffers hold; the next quad starts a new batch.
    const bool full = quad_vertices_.size() >= kMaxQuadsPerBatch * 4 * kQuadFloatsPerVertex;
    if (quad.texture != batch_texture || quad.additive != batch_additive || full) {
      flush_quads(batch_texture, batch_additive);
      batch_texture = quad.texture;
      batch_additive = quad.additive;
    }
    for (int c = 0; c < 4; ++c) {
      const Vec3 p = quad.corners[c];
      quad_vertices_.insert(quad_vertices_.end(), {p.x, p.y, p.z, kUvs[c][0], kUvs[c][1], quad.color.r,
                                                   quad.color.g, quad.color.b, quad.color.a});
    }
  }
  // The loop flushes only when a quad starts a new batch, so the last batch is still waiting here.
  flush_quads(batch_texture, batch_additive);
  // Returns to the state draw() had set before the decals: no blending, culling on and depth
  // writes on.
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  quads_.clear();
}

void GlRenderer::draw_decals(const render::RenderFrame& frame, const Mat4& view_projection) {
  if (frame.decals.empty()) return;
  for (const render::Decal& decal : frame.decals) {
    // Two directions along the surface, turned by the decal's own angle.
    const Vec3 helper = std::fabs(decal.normal.y) > 0.9f ? Vec3::forward() : Vec3::up();
    // Up crossed with a normal that points straight up or down is zero and has no direction, which
    // is why the helper changes to forward for steep normals.
    const Vec3 across = engine::cross(helper, decal.normal).normalized();
    // Needs no normalizing as long as the decal's normal has length 1, because across has length 1
    // and is perpendicular to it.
    const Vec3 along = engine::cross(decal.normal, across);
    const float angle = decal.rotation_degrees * engine::kDegToRad;
    // The corners lie this far from the centre along each axis, so a size of 2 gives a quad 2
    // units wide.
    const float half = decal.size * 0.5f;
    // Turns both axes within the surface: at 90 degrees right points along and up points to
    // -across, so they stay perpendicular.
    const Vec3 right = (across * std::cos(angle) + along * std::sin(angle)) * half;
    const Vec3 up = (along * std::cos(angle) - across * std::sin(angle)) * half;
    const Vec3 p = decal.position;
    quads_.push_back({{p - right - up, p + right - up, p + right + up, p - right + up},
                      decal.color,
                      texture_or(decal.texture, bullet_hole_texture_),
                      false});
  }
  // Pulled toward the eye in depth so that the marks win over the wall they lie on.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  // Decals keep the frame's order, so a later mark covers an earlier one where they overlap.
  draw_quads(view_projection, false, frame.eye_position);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::draw_billboards(const render::RenderFrame& frame, const Mat4& view_projection) {
  if (frame.billboards.empty()) return;
  for (const render::Billboard& billboard : frame.billboards) {
    // The minus sign makes positive angles turn clockwise on screen: at 90 degrees right becomes
    // -eye_up.
    const float angle = -billboard.rotation_degrees * engine::kDegToRad;
    // Built from the camera's own axes, so the quad stays parallel to the picture plane wherever
    // it stands.
    const Vec3 right =
        (frame.eye_right * std::cos(angle) + frame.eye_up * std::sin(angle)) * (billboard.size.x * 0.5f);
    const Vec3 up =
        (frame.eye_up * std::cos(angle) - frame.eye_right * std::sin(angle)) * (billboard.size.y * 0.5f);
    const Vec3 p = billboard.position;
    quads_.push_back({{p - right - up, p + right - up, p + right + up, p - right + up},
                      billboard.color,
                      texture_or(billboard.texture, dot_texture_),
                      billboard.additive});
  }
  // Additive quads are sorted together with the blended ones, so both kinds keep their place by
  // distance, at the cost of a new batch wherever the kind changes.
  draw_quads(view_projection, true, frame.eye_position);
}

}  // namespace hm::desktop
