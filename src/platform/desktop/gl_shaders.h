#pragma once
// The renderer's GLSL programs, written once for two dialects: OpenGL 3.3 core (the desktop) and
// OpenGL ES 3.0 (phones). Each source below is the body; shader_source() puts the dialect's header
// in front. Only what both dialects share is used: explicit attribute locations, one fragment
// output, constant-bounded loops, no implicit int-to-float conversions.

#include <array>
#include <string>
#include <string_view>

namespace hm::desktop {

enum class GlslDialect {
  desktop_330,  // #version 330 core
  es_300,       // #version 300 es, with default precisions
};

// `body` with the dialect's version line (and, for ES, precision statements) in front.
std::string shader_source(std::string_view body, GlslDialect dialect);

// Per-instance attributes of the surface and shadow programs: the model matrix's four columns,
// the normal matrix's three, and the lightmap scale and offset.
inline constexpr int kInstanceModelLocation = 5;
inline constexpr int kInstanceNormalLocation = 9;
inline constexpr int kInstanceLightmapLocation = 12;

// Lit surfaces, drawn instanced. Forward shading: the sun (shadowed through a 3 x 3 filtered
// shadow map), up to four point lights, ambient light brighter from above; a lightmap scales the
// light a surface receives (baked occlusion and set colour). Texture times material colour times
// vertex colour, emission, then the scene's fog and the quality level's distance fade.
inline constexpr const char* kSurfaceVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec2 a_lightmap_uv;
layout(location = 4) in vec4 a_color;
layout(location = 5) in vec4 a_model_0;
layout(location = 6) in vec4 a_model_1;
layout(location = 7) in vec4 a_model_2;
layout(location = 8) in vec4 a_model_3;
layout(location = 9) in vec3 a_normal_0;
layout(location = 10) in vec3 a_normal_1;
layout(location = 11) in vec3 a_normal_2;
layout(location = 12) in vec4 a_lightmap_scale_offset;
uniform mat4 u_view_projection;
uniform mat4 u_shadow_view_projection;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec2 v_lightmap_uv;
out vec4 v_color;
out vec4 v_shadow;
void main() {
  mat4 model = mat4(a_model_0, a_model_1, a_model_2, a_model_3);
  vec4 world = model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = mat3(a_normal_0, a_normal_1, a_normal_2) * a_normal;
  // Texture coordinates start at the bottom-left; pictures are uploaded top row first.
  v_uv = vec2(a_uv.x, 1.0 - a_uv.y);
  vec2 lightmap_uv = a_lightmap_uv * a_lightmap_scale_offset.xy + a_lightmap_scale_offset.zw;
  v_lightmap_uv = vec2(lightmap_uv.x, 1.0 - lightmap_uv.y);
  v_color = a_color;
  v_shadow = u_shadow_view_projection * world;
  gl_Position = u_view_projection * world;
}
)";

inline constexpr const char* kSurfaceFragmentShader = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec2 v_lightmap_uv;
in vec4 v_color;
in vec4 v_shadow;
uniform sampler2D u_texture;
uniform sampler2D u_lightmap;
uniform sampler2DShadow u_shadow_map;
uniform bool u_shadows;
uniform float u_shadow_texel;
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
uniform float u_fog_distance;
uniform vec3 u_horizon_color;
uniform vec3 u_eye;
out vec4 out_color;

float sun_visibility(float facing) {
  if (!u_shadows) return 1.0;
  vec3 p = v_shadow.xyz / v_shadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // Surfaces turned away from the sun need a larger bias to keep off their own shadow.
  float bias = u_shadow_texel * (1.0 + 2.0 * (1.0 - facing));
  float lit = 0.0;
  for (int y = -1; y <= 1; ++y) {
    for (int x = -1; x <= 1; ++x) {
      vec2 offset = vec2(float(x), float(y)) * u_shadow_texel;
      lit += texture(u_shadow_map, vec3(p.xy + offset, p.z - bias));
    }
  }
  return lit / 9.0;
}

void main() {
  vec4 albedo = texture(u_texture, v_uv) * u_color * v_color;
  vec3 color = albedo.rgb;
  if (u_lit) {
    vec3 normal = normalize(v_normal);
    float facing = max(dot(normal, -u_sun_direction), 0.0);
    vec3 light = u_ambient * (0.75 + 0.25 * normal.y) + u_sun_color * facing * sun_visibility(facing);
    for (int i = 0; i < 4; ++i) {
      if (i >= u_point_count) break;
      vec3 to_light = u_point_position[i] - v_world;
      float distance = length(to_light);
      float falloff = clamp(1.0 - distance / u_point_range[i], 0.0, 1.0);
      light += u_point_color[i] * falloff * falloff * max(dot(normal, to_light / max(distance, 1e-4)), 0.0);
    }
    if (u_has_lightmap) light *= texture(u_lightmap, v_lightmap_uv).rgb;
    color *= light;
  }
  color += u_emission;
  float distance = length(v_world - u_eye);
  float clear_air = 1.0;
  if (u_fog) {
    float depth = u_fog_density * distance;
    clear_air = exp(-depth * depth);
  }
  if (u_fog_distance > 0.0) {
    clear_air = min(clear_air, 1.0 - smoothstep(u_fog_distance * 0.6, u_fog_distance, distance));
  }
  color = mix(u_fog ? u_fog_color : u_horizon_color, color, clear_air);
  out_color = vec4(color, albedo.a);
}
)";

// Depth only, from the sun, for the shadow map; the same instance attributes as the surfaces.
inline constexpr const char* kShadowVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 5) in vec4 a_model_0;
layout(location = 6) in vec4 a_model_1;
layout(location = 7) in vec4 a_model_2;
layout(location = 8) in vec4 a_model_3;
uniform mat4 u_view_projection;
void main() {
  gl_Position = u_view_projection * mat4(a_model_0, a_model_1, a_model_2, a_model_3) * vec4(a_position, 1.0);
}
)";

inline constexpr const char* kShadowFragmentShader = R"(
out vec4 out_color;
void main() {
  out_color = vec4(1.0);
}
)";

// The sky: one triangle over the whole viewport at the far plane, shaded by the view direction
// from the horizon's colour up to the sky's, with a glow and a disc where the sun stands, and the
// ground below the horizon in a darker horizon colour. Under fog the horizon melts into the fog.
inline constexpr const char* kSkyVertexShader = R"(
out vec2 v_ndc;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  v_ndc = corner;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragmentShader = R"(
in vec2 v_ndc;
uniform vec3 u_eye_right;
uniform vec3 u_eye_up;
uniform vec3 u_eye_forward;
uniform vec2 u_tan_half_fov;
uniform vec3 u_zenith_color;
uniform vec3 u_horizon_color;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform bool u_fog;
uniform vec3 u_fog_color;
out vec4 out_color;
void main() {
  vec3 direction = normalize(u_eye_forward + u_eye_right * (v_ndc.x * u_tan_half_fov.x) +
                             u_eye_up * (v_ndc.y * u_tan_half_fov.y));
  float height = direction.y;
  vec3 horizon = u_fog ? u_fog_color : u_horizon_color;
  vec3 color = mix(horizon, u_zenith_color, pow(clamp(height, 0.0, 1.0), 0.5));
  color = mix(color, horizon * 0.55, clamp(-height * 6.0, 0.0, 1.0));
  float toward_sun = max(dot(direction, -u_sun_direction), 0.0);
  color += u_sun_color * (0.25 * pow(toward_sun, 8.0) + 2.0 * smoothstep(0.9994, 0.9998, toward_sun));
  if (u_fog) color = mix(u_fog_color, color, smoothstep(-0.05, 0.35, height));
  out_color = vec4(color, 1.0);
}
)";

// Camera-facing particles and decals: world-space corners built on the CPU, texture times colour.
inline constexpr const char* kBillboardVertexShader = R"(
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

inline constexpr const char* kBillboardFragmentShader = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 out_color;
void main() {
  out_color = texture(u_texture, v_uv) * v_color;
}
)";

struct ShaderProgramSource {
  const char* name;
  const char* vertex;
  const char* fragment;
};

// Every program the renderer builds, for the renderer and for the test that compiles them for
// both dialects.
inline constexpr std::array<ShaderProgramSource, 4> kShaderPrograms = {{
    {"surface", kSurfaceVertexShader, kSurfaceFragmentShader},
    {"shadow", kShadowVertexShader, kShadowFragmentShader},
    {"sky", kSkyVertexShader, kSkyFragmentShader},
    {"billboard", kBillboardVertexShader, kBillboardFragmentShader},
}};

}  // namespace hm::desktop
