#pragma once
// Everything one camera's frame draws, gathered by the RenderSystem and handed to a Renderer. The
// lists keep their capacity from frame to frame, so steady-state frames allocate nothing. Its
// pointers are valid only during the Renderer's draw call.

#include <vector>

#include "platform/engine/math.h"
#include "platform/render/mat4.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_environment.h"
#include "platform/render/render_quality.h"
#include "platform/render/texture.h"

namespace hm::render {

// One submesh of one renderer.
struct MeshDraw {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;  // null: plain white, lit
  SubMesh range;
  Mat4 model;                         // object to world
  Mat4 normal_matrix;                 // object to world for normals
  const Texture* lightmap = nullptr;  // null: no baked lighting
  engine::Vec2 lightmap_scale{1.0f, 1.0f};
  engine::Vec2 lightmap_offset{0.0f, 0.0f};
  float view_distance = 0.0f;  // units along the camera's forward, for ordering transparent draws
  bool cast_shadows = true;    // drawn into the sun's shadow map
};

// A run of draws in one list that share mesh, range, material and lightmap: one instanced draw call.
struct DrawBatch {
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};

// A camera-facing textured square (a particle).
struct Billboard {
  engine::Vec3 position;          // centre, world units
  engine::Vec2 size{1.0f, 1.0f};  // width and height, units
  float rotation_degrees = 0.0f;  // about the view axis, clockwise on screen
  engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
  const Texture* texture = nullptr;  // null: a soft round dot
  bool additive = false;             // adds light (fire, sparks) instead of covering (smoke)
};

// A flat mark lying on a surface (a bullet hole), facing along the surface's normal.
struct Decal {
  engine::Vec3 position;          // on the surface, world units
  engine::Vec3 normal{0, 1, 0};   // out of the surface, unit length
  float size = 0.1f;              // units across
  float rotation_degrees = 0.0f;  // about the normal
  engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
  const Texture* texture = nullptr;  // null: the built-in bullet hole
};

struct DirectionalLightData {
  engine::Vec3 direction{0.0f, -1.0f, 0.0f};    // the way the light travels, unit length
  engine::Color color{0.0f, 0.0f, 0.0f, 1.0f};  // colour times intensity; black: no sun
  bool shadows = false;                         // the shadow casters are drawn into a shadow map
  Mat4 shadow_view_projection;                  // world to the shadow map's clip space
};

struct PointLightData {
  engine::Vec3 position;
  engine::Color color;  // colour times intensity
  float range = 10.0f;  // units
};

struct RenderFrame {
  static constexpr std::size_t kMaxPointLights = 4;

  bool has_camera = false;  // false: only the clear colour (black) and the overlays
  Mat4 view;
  Mat4 projection;
  engine::Vec3 eye_position;
  engine::Vec3 eye_right{1.0f, 0.0f, 0.0f};
  engine::Vec3 eye_up{0.0f, 1.0f, 0.0f};
  engine::Vec3 eye_forward{0.0f, 0.0f, 1.0f};
  float tan_half_fov_y = 0.577f;  // of the vertical field of view
  float aspect = 1.0f;            // viewport width / height
  engine::Vec2 viewport_origin;   // pixels from the bottom-left of the screen
  engine::Vec2 viewport_size;     // pixels
  engine::Color clear_color{0.0f, 0.0f, 0.0f, 1.0f};
  bool clear_color_buffer = true;  // false: keeps what earlier cameras drew, clears depth only
  bool draw_sky = false;           // the sky fills what the surfaces leave uncovered
  RenderQuality quality;
  RenderEnvironment environment;
  DirectionalLightData sun;
  std::vector<PointLightData> point_lights;  // at most kMaxPointLights
  std::vector<MeshDraw> opaque;              // grouped for batching by batch_draws()
  std::vector<DrawBatch> opaque_batches;     // runs of `opaque`
  std::vector<MeshDraw> shadow_casters;      // casters outside the view whose shadows reach into it
  std::vector<DrawBatch> shadow_batches;     // runs of `shadow_casters`
  std::vector<MeshDraw> transparent;         // far to near
  std::vector<Billboard> billboards;
  std::vector<Decal> decals;

  // Empties the lists, keeping their memory.
  void clear();
};

}  // namespace hm::render
