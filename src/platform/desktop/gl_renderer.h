#pragma once
// The OpenGL 3.3 renderer. Each camera's frame is drawn into the scene target (at the quality
// level's render scale, multisampled when it smooths edges): the sun's shadow map, the opaque
// surfaces in instanced batches, the sky behind them, bullet holes, transparent surfaces far to
// near, then particles. end_scene() scales the picture onto the window; UI layers follow through
// Dear ImGui.

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/gl_program.h"
#include "platform/desktop/gl_resource_cache.h"
#include "platform/desktop/gl_scene_target.h"
#include "platform/desktop/gl_shadow_map.h"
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
  void end_scene() override;
  void draw_ui(const ui::UiDrawList& list) override;

  // Draw calls of the last finished frame's scene (shadow map, surfaces, sky, quads).
  std::size_t last_draw_calls() const { return last_draw_calls_; }

 private:
  struct Programs {
    std::unique_ptr<GlProgram> surface, shadow, sky, billboard;
  };
  struct SurfaceUniforms {
    GLint view_projection, shadow_view_projection, texture, lightmap, shadow_map, shadows, shadow_texel,
        color, emission, lit, has_lightmap, ambient, sun_direction, sun_color, point_count, point_position,
        point_color, point_range, fog, fog_color, fog_density, fog_distance, horizon_color, eye;
  };
  struct SkyUniforms {
    GLint eye_right, eye_up, eye_forward, tan_half_fov, zenith_color, horizon_color, sun_direction, sun_color,
        fog, fog_color;
  };
  // A quad with its corners in world units, for the particle and decal batches.
  struct Quad {
    engine::Vec3 corners[4];
    engine::Color color;
    GLuint texture;
    bool additive;
  };

  GlRenderer(std::shared_ptr<SdlWindow> window, Programs programs,
             std::unique_ptr<ImGuiUiPainter> ui_painter);
  void begin_scene(const render::RenderFrame& frame);
  void clear(const render::RenderFrame& frame) const;
  void upload_instances(const render::RenderFrame& frame);
  void bind_instances(std::size_t first_instance) const;
  void draw_batch(const std::vector<render::MeshDraw>& draws, render::DrawBatch batch, std::size_t list_base,
                  bool depth_only);
  void draw_shadow_map(const render::RenderFrame& frame);
  void set_surface_uniforms(const render::RenderFrame& frame, const render::Mat4& view_projection) const;
  void set_material(const render::MeshDraw& draw);
  void draw_sky(const render::RenderFrame& frame);
  void draw_decals(const render::RenderFrame& frame, const render::Mat4& view_projection);
  void draw_billboards(const render::RenderFrame& frame, const render::Mat4& view_projection);
  void draw_quads(const render::Mat4& view_projection, bool sort_far_to_near, engine::Vec3 eye);
  void flush_quads(GLuint texture, bool additive);
  GLuint texture_or(const render::Texture* texture, GLuint fallback);

  std::shared_ptr<SdlWindow> window_;
  Programs programs_;
  SurfaceUniforms surface_uniforms_{};
  SkyUniforms sky_uniforms_{};
  GLint shadow_view_projection_ = -1;
  GLint billboard_view_projection_ = -1;
  GLint billboard_texture_ = -1;
  GlResourceCache cache_;
  GlSceneTarget scene_target_;
  GlShadowMap shadow_map_;
  GLuint white_texture_ = 0;
  GLuint dot_texture_ = 0;          // soft round particle for billboards without a texture
  GLuint bullet_hole_texture_ = 0;  // decals without a texture
  GLuint empty_array_ = 0;          // the sky's triangle needs no vertex data
  GLuint instance_buffer_ = 0;
  std::size_t instance_capacity_ = 0;  // instances the buffer holds
  std::vector<float> instance_data_;   // reused every frame
  GLuint quad_array_ = 0;
  GLuint quad_vertices_buffer_ = 0;
  GLuint quad_index_buffer_ = 0;
  std::vector<Quad> quads_;                // reused every frame
  std::vector<std::uint32_t> quad_order_;  // reused every frame
  std::vector<float> quad_vertices_;       // reused every frame
  bool scene_open_ = false;                // a camera has drawn into the scene target this frame
  float scene_scale_ = 1.0f;               // the render scale of this frame
  std::size_t draw_calls_ = 0;
  std::size_t last_draw_calls_ = 0;
  std::unique_ptr<ImGuiUiPainter> ui_painter_;
};

}  // namespace hm::desktop
