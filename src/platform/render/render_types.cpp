/*
 * Tells the registry, for six component types, the name each goes by and which of its members
 * scene data can set. Each field call pairs a name with a member pointer. Renaming a member fails
 * to compile until it is changed here, but changing a name compiles and leaves existing scene data
 * without its match.
 */
#include "platform/render/render_types.h"

#include "platform/engine/registry.h"
#include "platform/render/camera.h"
#include "platform/render/decal_pool.h"
#include "platform/render/light.h"
#include "platform/render/lightmap_settings.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace hm::render {

void register_render_types(engine::Registry& registry) {
  registry.component<Camera>("Camera")
      .field("field_of_view", &Camera::field_of_view)
      .field("near_clip", &Camera::near_clip)
      .field("far_clip", &Camera::far_clip)
      .field("viewport_origin", &Camera::viewport_origin)
      .field("viewport_size", &Camera::viewport_size)
      .field("clear_mode", &Camera::clear_mode)
      .field("clear_color", &Camera::clear_color)
      .field("depth", &Camera::depth)
      .field("culling_mask", &Camera::culling_mask);
  registry.component<MeshRenderer>("MeshRenderer")
      .field("mesh", &MeshRenderer::mesh)
      .field("materials", &MeshRenderer::materials)
      .field("cast_shadows", &MeshRenderer::cast_shadows)
      .field("lightmap_index", &MeshRenderer::lightmap_index)
      .field("lightmap_scale", &MeshRenderer::lightmap_scale)
      .field("lightmap_offset", &MeshRenderer::lightmap_offset);
  registry.component<Light>("Light")
      .field("type", &Light::type)
      .field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("range", &Light::range);
  // These are the members RenderSettings::environment copies; one added there needs a line here
  // before a scene can set it.
  registry.component<RenderSettings>("RenderSettings")
      .field("ambient_color", &RenderSettings::ambient_color)
      .field("fog", &RenderSettings::fog)
      .field("fog_color", &RenderSettings::fog_color)
      .field("fog_density", &RenderSettings::fog_density)
      .field("skybox_color", &RenderSettings::skybox_color)
      .field("sky_horizon_color", &RenderSettings::sky_horizon_color);
  // Has no fields to set: its list of sets is filled while the game runs, as StoredLightmaps does.
  registry.component<LightmapSettings>("LightmapSettings");
  // markNormals is the one field name here spelled differently from its member.
  registry.component<DecalPool>("DecalPool")
      .field("capacity", &DecalPool::capacity)
      .field("size", &DecalPool::size)
      .field("marks", &DecalPool::marks)
      .field("markNormals", &DecalPool::mark_normals);
}

}  // namespace hm::render
