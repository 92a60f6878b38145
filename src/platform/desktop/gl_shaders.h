#pragma once
// GLSL 3.30 sources of the renderer's two programs: lit surfaces, and camera-facing billboards.

namespace hm::desktop {

// Forward shading: one directional light, up to four point lights, ambient light or a lightmap,
// texture times material colour times vertex colour, emission, then exponential-squared fog.
inline constexpr const char* kSurfaceVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec2 a_lightmap_uv;
layout(location = 4) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_normal_matrix;
uniform mat4 u_view_projection;
uniform vec4 u_lightmap_scale_offset;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec2 v_lightmap_uv;
out vec4 v_color;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = mat3(u_normal_matrix) * a_normal;
  // Texture coordinates start at the bottom-left; pictures are uploaded top row first.
  v_uv = vec2(a_uv.x, 1.0 - a_uv.y);
  vec2 lightmap_uv = a_lightmap_uv * u_lightmap_scale_offset.xy + u_lightmap_scale_offset.zw;
  v_lightmap_uv = vec2(lightmap_uv.x, 1.0 - lightmap_uv.y);
  v_color = a_color;
  gl_Position = u_view_projection * world;
}
)";

inline constexpr const char* kSurfaceFragmentShader = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec2 v_lightmap_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform sampler2D u_lightmap;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform bool u_lit;
uniform bool u_has_lightmap;
uniform vec3 u_ambient;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform int u_point_count;
uniform vec3 u_point_position[4];
uniform vec3 u_point_color[4];
uniform float u_point_range[4];
uniform bool u_fog;
uniform vec3 u_fog_color;
uniform float u_fog_density;
uniform vec3 u_eye;
out vec4 out_color;
void main() {
  vec4 albedo = texture(u_texture, v_uv) * u_color * v_color;
  vec3 color = albedo.rgb;
  if (u_lit) {
    vec3 normal = normalize(v_normal);
    vec3 light = u_has_lightmap ? texture(u_lightmap, v_lightmap_uv).rgb
                                : u_ambient + u_sun_color * max(dot(normal, -u_sun_direction), 0.0);
    for (int i = 0; i < u_point_count; ++i) {
      vec3 to_light = u_point_position[i] - v_world;
      float distance = length(to_light);
      float falloff = clamp(1.0 - distance / u_point_range[i], 0.0, 1.0);
      light += u_point_color[i] * falloff * falloff * max(dot(normal, to_light / max(distance, 1e-4)), 0.0);
    }
    color *= light;
  }
  color += u_emission;
  if (u_fog) {
    float depth = u_fog_density * length(v_world - u_eye);
    color = mix(u_fog_color, color, exp(-depth * depth));
  }
  out_color = vec4(color, albedo.a);
}
)";

inline constexpr const char* kBillboardVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_projection;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = vec2(a_uv.x, 1.0 - a_uv.y);  // pictures are uploaded top row first
  v_color = a_color;
  gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

inline constexpr const char* kBillboardFragmentShader = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 out_color;
void main() {
  out_color = texture(u_texture, v_uv) * v_color;
}
)";

}  // namespace hm::desktop
