#include "platform/desktop/gl_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/gl_shaders.h"

namespace hm::desktop {

using engine::Vec3;
using render::Mat4;

namespace {

// Billboards drawn in one batch; the index buffer is built once for this many quads.
constexpr std::size_t kMaxBillboardsPerBatch = 2048;
constexpr std::size_t kBillboardFloatsPerVertex = 9;  // position 3, uv 2, colour 4

GLuint make_texture(const int size, const std::vector<std::uint8_t>& rgba) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

std::vector<std::uint8_t> soft_dot_pixels(const int size) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size * 4), 255);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      rgba[static_cast<std::size_t>((y * size + x) * 4 + 3)] =
          static_cast<std::uint8_t>(fade * fade * 255.0f);
    }
  }
  return rgba;
}

void set_color3(const GLint location, const engine::Color c) {
  glUniform3f(location, c.r, c.g, c.b);
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(std::shared_ptr<SdlWindow> window, std::string& error) {
  std::unique_ptr<GlProgram> surface = GlProgram::build(kSurfaceVertexShader, kSurfaceFragmentShader, error);
  if (!surface) return nullptr;
  std::unique_ptr<GlProgram> billboard =
      GlProgram::build(kBillboardVertexShader, kBillboardFragmentShader, error);
  if (!billboard) return nullptr;
  std::unique_ptr<ImGuiUiPainter> ui_painter = ImGuiUiPainter::create(error);
  if (!ui_painter) return nullptr;
  return std::unique_ptr<GlRenderer>(
      new GlRenderer(std::move(window), std::move(surface), std::move(billboard), std::move(ui_painter)));
}

GlRenderer::GlRenderer(std::shared_ptr<SdlWindow> window, std::unique_ptr<GlProgram> surface,
                       std::unique_ptr<GlProgram> billboard, std::unique_ptr<ImGuiUiPainter> ui_painter)
    : window_(std::move(window)),
      surface_(std::move(surface)),
      billboard_(std::move(billboard)),
      ui_painter_(std::move(ui_painter)) {
  const GlProgram& s = *surface_;
  uniforms_ = {s.uniform("u_model"),
               s.uniform("u_normal_matrix"),
               s.uniform("u_view_projection"),
               s.uniform("u_lightmap_scale_offset"),
               s.uniform("u_texture"),
               s.uniform("u_lightmap"),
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
               s.uniform("u_eye")};
  billboard_view_projection_ = billboard_->uniform("u_view_projection");
  billboard_texture_ = billboard_->uniform("u_texture");
  white_texture_ = make_texture(1, {255, 255, 255, 255});
  dot_texture_ = make_texture(32, soft_dot_pixels(32));

  glGenVertexArrays(1, &billboard_array_);
  glBindVertexArray(billboard_array_);
  glGenBuffers(1, &billboard_vertices_buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, billboard_vertices_buffer_);
  glBufferData(
      GL_ARRAY_BUFFER,
      static_cast<GLsizeiptr>(kMaxBillboardsPerBatch * 4 * kBillboardFloatsPerVertex * sizeof(float)),
      nullptr, GL_STREAM_DRAW);
  std::vector<std::uint32_t> indices;
  indices.reserve(kMaxBillboardsPerBatch * 6);
  for (std::uint32_t quad = 0; quad < kMaxBillboardsPerBatch; ++quad) {
    const std::uint32_t v = quad * 4;
    indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
  }
  glGenBuffers(1, &billboard_index_buffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, billboard_index_buffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = kBillboardFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
  glBindVertexArray(0);
  billboard_vertices_.reserve(kMaxBillboardsPerBatch * 4 * kBillboardFloatsPerVertex);
}

GlRenderer::~GlRenderer() {
  glDeleteVertexArrays(1, &billboard_array_);
  glDeleteBuffers(1, &billboard_vertices_buffer_);
  glDeleteBuffers(1, &billboard_index_buffer_);
  glDeleteTextures(1, &white_texture_);
  glDeleteTextures(1, &dot_texture_);
}

void GlRenderer::clear(const render::RenderFrame& frame) const {
  const app::Resolution drawable = window_->drawable_size();
  glViewport(0, 0, drawable.width, drawable.height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!frame.has_camera) return;
  const auto x = static_cast<GLint>(frame.viewport_origin.x);
  const auto y = static_cast<GLint>(frame.viewport_origin.y);
  const auto width = static_cast<GLsizei>(frame.viewport_size.x);
  const auto height = static_cast<GLsizei>(frame.viewport_size.y);
  glViewport(x, y, width, height);
  glScissor(x, y, width, height);
  glEnable(GL_SCISSOR_TEST);
  glClearColor(frame.clear_color.r, frame.clear_color.g, frame.clear_color.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::set_frame_uniforms(const render::RenderFrame& frame, const Mat4& view_projection) const {
  const render::RenderEnvironment& environment = frame.environment;
  glUniformMatrix4fv(uniforms_.view_projection, 1, GL_FALSE, view_projection.m);
  glUniform1i(uniforms_.texture, 0);
  glUniform1i(uniforms_.lightmap, 1);
  set_color3(uniforms_.ambient, environment.ambient_color);
  glUniform3f(uniforms_.sun_direction, frame.sun.direction.x, frame.sun.direction.y, frame.sun.direction.z);
  set_color3(uniforms_.sun_color, frame.sun.color);
  const auto points =
      static_cast<GLint>(std::min(frame.point_lights.size(), render::RenderFrame::kMaxPointLights));
  glUniform1i(uniforms_.point_count, points);
  float positions[render::RenderFrame::kMaxPointLights * 3] = {};
  float colors[render::RenderFrame::kMaxPointLights * 3] = {};
  float ranges[render::RenderFrame::kMaxPointLights] = {};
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
  glUniform3fv(uniforms_.point_position, points, positions);
  glUniform3fv(uniforms_.point_color, points, colors);
  glUniform1fv(uniforms_.point_range, points, ranges);
  glUniform1i(uniforms_.fog, environment.fog ? 1 : 0);
  set_color3(uniforms_.fog_color, environment.fog_color);
  glUniform1f(uniforms_.fog_density,
              std::isfinite(environment.fog_density) ? std::max(environment.fog_density, 0.0f) : 0.0f);
  glUniform3f(uniforms_.eye, frame.eye_position.x, frame.eye_position.y, frame.eye_position.z);
}

GLuint GlRenderer::texture_or(const render::Texture* texture, const GLuint fallback) {
  return texture != nullptr ? cache_.texture(*texture) : fallback;
}

void GlRenderer::draw_surface(const render::MeshDraw& draw) {
  if (draw.mesh == nullptr) return;
  const std::size_t range_end = std::size_t{draw.range.first_index} + draw.range.index_count;
  if (range_end > draw.mesh->indices.size()) return;
  static const render::Material kPlainWhite;
  const render::Material& material = draw.material != nullptr ? *draw.material : kPlainWhite;
  glUniformMatrix4fv(uniforms_.model, 1, GL_FALSE, draw.model.m);
  glUniformMatrix4fv(uniforms_.normal_matrix, 1, GL_FALSE, draw.normal_matrix.m);
  glUniform4f(uniforms_.lightmap_scale_offset, draw.lightmap_scale.x, draw.lightmap_scale.y,
              draw.lightmap_offset.x, draw.lightmap_offset.y);
  glUniform4f(uniforms_.color, material.color.r, material.color.g, material.color.b, material.color.a);
  set_color3(uniforms_.emission, material.emission);
  glUniform1i(uniforms_.lit, material.lit ? 1 : 0);
  glUniform1i(uniforms_.has_lightmap, draw.lightmap != nullptr ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_or(material.texture.get(), white_texture_));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, texture_or(draw.lightmap, white_texture_));
  if (!cache_.bind_mesh(*draw.mesh).valid) return;
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.range.index_count), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<std::uintptr_t>(draw.range.first_index) *
                                               sizeof(std::uint32_t)));
}

void GlRenderer::flush_billboards(const GLuint texture, const bool additive) {
  if (billboard_vertices_.empty()) return;
  glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(billboard_vertices_.size() * sizeof(float)),
                  billboard_vertices_.data());
  const auto quads = billboard_vertices_.size() / (4 * kBillboardFloatsPerVertex);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
  billboard_vertices_.clear();
}

void GlRenderer::draw_billboards(const render::RenderFrame& frame, const Mat4& view_projection) {
  if (frame.billboards.empty()) return;
  // Far to near, so that blended particles cover those behind them.
  billboard_order_.resize(frame.billboards.size());
  for (std::uint32_t i = 0; i < billboard_order_.size(); ++i) billboard_order_[i] = i;
  const Vec3 eye = frame.eye_position;
  std::sort(billboard_order_.begin(), billboard_order_.end(),
            [&](const std::uint32_t a, const std::uint32_t b) {
              return (frame.billboards[a].position - eye).length_squared() >
                     (frame.billboards[b].position - eye).length_squared();
            });
  glUseProgram(billboard_->id());
  glUniformMatrix4fv(billboard_view_projection_, 1, GL_FALSE, view_projection.m);
  glUniform1i(billboard_texture_, 0);
  glBindVertexArray(billboard_array_);
  glBindBuffer(GL_ARRAY_BUFFER, billboard_vertices_buffer_);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  GLuint batch_texture = 0;
  bool batch_additive = false;
  for (const std::uint32_t index : billboard_order_) {
    const render::Billboard& quad = frame.billboards[index];
    const GLuint texture = texture_or(quad.texture, dot_texture_);
    const bool full = billboard_vertices_.size() >= kMaxBillboardsPerBatch * 4 * kBillboardFloatsPerVertex;
    if (texture != batch_texture || quad.additive != batch_additive || full) {
      flush_billboards(batch_texture, batch_additive);
      batch_texture = texture;
      batch_additive = quad.additive;
    }
    const float angle = -quad.rotation_degrees * engine::kDegToRad;
    const Vec3 right =
        (frame.eye_right * std::cos(angle) + frame.eye_up * std::sin(angle)) * (quad.size.x * 0.5f);
    const Vec3 up =
        (frame.eye_up * std::cos(angle) - frame.eye_right * std::sin(angle)) * (quad.size.y * 0.5f);
    const Vec3 corners[4] = {quad.position - right - up, quad.position + right - up,
                             quad.position + right + up, quad.position - right + up};
    const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int c = 0; c < 4; ++c) {
      billboard_vertices_.insert(billboard_vertices_.end(),
                                 {corners[c].x, corners[c].y, corners[c].z, uvs[c][0], uvs[c][1],
                                  quad.color.r, quad.color.g, quad.color.b, quad.color.a});
    }
  }
  flush_billboards(batch_texture, batch_additive);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void GlRenderer::draw(const render::RenderFrame& frame) {
  cache_.begin_frame();
  clear(frame);
  if (!frame.has_camera) return;
  const Mat4 view_projection = frame.projection * frame.view;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Front faces wind clockwise on screen in the game's left-handed space.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glUseProgram(surface_->id());
  set_frame_uniforms(frame, view_projection);
  for (const render::MeshDraw& draw : frame.opaque) draw_surface(draw);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const render::MeshDraw& draw : frame.transparent) draw_surface(draw);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  draw_billboards(frame, view_projection);
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  const app::Resolution drawable = window_->drawable_size();
  glViewport(0, 0, drawable.width, drawable.height);
}

void GlRenderer::draw_ui(const ui::UiDrawList& list) {
  const app::Resolution drawable = window_->drawable_size();
  ui_painter_->paint(list, drawable.width, drawable.height, cache_);
}

}  // namespace hm::desktop
