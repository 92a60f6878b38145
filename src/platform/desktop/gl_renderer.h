#pragma once
// The OpenGL 3.3 renderer: draws a gathered frame with depth testing and back-face culling (opaque
// surfaces, then transparent ones far to near, then billboards), and UI layers through Dear ImGui.

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/gl_program.h"
#include "platform/desktop/gl_resource_cache.h"
#include "platform/desktop/imgui_ui_painter.h"
#include "platform/desktop/sdl_window.h"
#include "platform/render/renderer.h"

namespace hm::desktop {

class GlRenderer : public render::Renderer {
 public:
  // Null with `error` when the shaders do not build. Keeps `window` (and its context) alive.
  static std::unique_ptr<GlRenderer> create(std::shared_ptr<SdlWindow> window, std::string& error);
  ~GlRenderer() override;

  void draw(const render::RenderFrame& frame) override;
  void draw_ui(const ui::UiDrawList& list) override;

 private:
  struct SurfaceUniforms {
    GLint model, normal_matrix, view_projection, lightmap_scale_offset, texture, lightmap, color, emission,
        lit, has_lightmap, ambient, sun_direction, sun_color, point_count, point_position, point_color,
        point_range, fog, fog_color, fog_density, eye;
  };

  GlRenderer(std::shared_ptr<SdlWindow> window, std::unique_ptr<GlProgram> surface,
             std::unique_ptr<GlProgram> billboard, std::unique_ptr<ImGuiUiPainter> ui_painter);
  void clear(const render::RenderFrame& frame) const;
  void set_frame_uniforms(const render::RenderFrame& frame, const render::Mat4& view_projection) const;
  void draw_surface(const render::MeshDraw& draw);
  void draw_billboards(const render::RenderFrame& frame, const render::Mat4& view_projection);
  void flush_billboards(GLuint texture, bool additive);
  GLuint texture_or(const render::Texture* texture, GLuint fallback);

  std::shared_ptr<SdlWindow> window_;
  std::unique_ptr<GlProgram> surface_;
  std::unique_ptr<GlProgram> billboard_;
  SurfaceUniforms uniforms_{};
  GLint billboard_view_projection_ = -1;
  GLint billboard_texture_ = -1;
  GlResourceCache cache_;
  GLuint white_texture_ = 0;
  GLuint dot_texture_ = 0;  // soft round particle for billboards without a texture
  GLuint billboard_array_ = 0;
  GLuint billboard_vertices_buffer_ = 0;
  GLuint billboard_index_buffer_ = 0;
  std::vector<float> billboard_vertices_;       // reused every frame
  std::vector<std::uint32_t> billboard_order_;  // reused every frame
  std::unique_ptr<ImGuiUiPainter> ui_painter_;
};

}  // namespace hm::desktop
