/*
 * Turns the cameras, lights, renderers and decals of a scene into one RenderFrame per camera and
 * hands each to the Renderer. render drives it: occlusion lightmaps first, then the main camera,
 * the overlay cameras, the UI and the contributors' overlays. Each camera pass refills the same
 * frame_, so nothing may count on its contents after the next pass begins. gather depends on its
 * order: quality sets the view distance, the lights set the sun, the sun sets the shadow box, and
 * that box decides which unseen renderers are kept as shadow casters.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/render/decal_pool.h"
#include "platform/render/draw_batcher.h"
#include "platform/render/light.h"
#include "platform/render/lightmap_settings.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/sun_shadow.h"

namespace hm::render {

using engine::Color;
using engine::Vec3;

namespace {

// The view volume of a camera, for dropping objects that lie wholly outside it.
class ViewVolume {
 public:
  // far_distance is passed in because fog can bring it nearer than the camera's far clip. It has
  // to be the distance the projection uses, or culling and drawing would disagree.
  ViewVolume(const Camera& camera, const float far_distance)
      : view_(camera.view_matrix()),
        near_(camera.effective_near_clip()),
        far_(far_distance),
        tan_y_(std::tan(camera.effective_field_of_view() * 0.5f * engine::kDegToRad)),
        tan_x_(tan_y_ * camera.aspect()),
        secant_x_(std::sqrt(1.0f + tan_x_ * tan_x_)),
        secant_y_(std::sqrt(1.0f + tan_y_ * tan_y_)) {}

  // A sphere in world units; false when no part of it can be seen.
  bool sees(const Vec3 centre, const float radius) const {
    const Vec3 v = view_.transform_point(centre);
    if (v.z + radius < near_ || v.z - radius > far_) return false;
    // Distance from the centre to the side plane, positive outside. With a half angle of 45
    // degrees (tan 1, secant 1.414) a centre at x = 12, z = 10 lies 2 / 1.414 = 1.41 outside: a
    // radius of 2 is kept, a radius of 1 dropped. fabs lets one test serve left and right. A
    // sphere just outside a corner can pass every test, which costs a draw but loses nothing.
    if ((std::fabs(v.x) - v.z * tan_x_) / secant_x_ > radius) return false;
    return (std::fabs(v.y) - v.z * tan_y_) / secant_y_ <= radius;
  }

  float depth(const Vec3 centre) const { return view_.transform_point(centre).z; }

 private:
  Mat4 view_;
  float near_;
  float far_;
  float tan_y_;
  float tan_x_;
  float secant_x_;
  float secant_y_;
};

Color scaled(const Color color, const float intensity) {
  return {color.r * intensity, color.g * intensity, color.b * intensity, 1.0f};
}

void gather_lights(const Vec3 eye, RenderFrame& frame) {
  // Starts below zero so that a directional light of intensity 0 can still set the sun's
  // direction. On a tie the earlier light stays.
  float brightest = -1.0f;
  for (const Light* light : Light::enabled()) {
    if (light->type != Light::Type::directional || light->intensity <= brightest) continue;
    brightest = light->intensity;
    frame.sun.direction = light->transform().forward().normalized();
    frame.sun.color = scaled(light->color, light->intensity);
  }
  // The nearest point lights to the eye, kept sorted by distance.
  std::array<std::pair<float, const Light*>, RenderFrame::kMaxPointLights> nearest{};
  std::size_t count = 0;
  for (const Light* light : Light::enabled()) {
    if (light->type != Light::Type::point || light->intensity <= 0.0f || light->range <= 0.0f) continue;
    // Measured to the edge of the light's range, so a lamp 30 away with range 25 (5) beats one 10
    // away with range 2 (8). Negative when the eye is inside the range.
    const float distance = engine::distance(light->transform().position(), eye) - light->range;
    if (count == nearest.size() && distance >= nearest.back().first) continue;
    // Insertion sort: a new light starts at the end and moves down past the farther ones. Adding 3
    // to {2, 5} shifts 5 to slot 2 and puts 3 in slot 1. A full list starts at the last slot, so
    // its farthest light is the one overwritten.
    std::size_t place = std::min(count, nearest.size() - 1);
    while (place > 0 && nearest[place - 1].first > distance) {
      nearest[place] = nearest[place - 1];
      --place;
    }
    nearest[place] = {distance, light};
    count = std::min(count + 1, nearest.size());
  }
  for (std::size_t i = 0; i < count; ++i) {
    const Light& light = *nearest[i].second;
    frame.point_lights.push_back(
        {light.transform().position(), scaled(light.color, light.intensity), light.range});
  }
}

// The sun's shadow box when this frame draws shadows.
std::optional<SunShadow> sun_shadow(const RenderFrame& frame, const float view_distance) {
  const Color sun = frame.sun.color;
  // A black sun has no light to block, so it needs no shadow box either.
  if (frame.quality.shadow_map_size <= 0 || sun.r + sun.g + sun.b <= 0.0f) return std::nullopt;
  // A box about a fifth of the view deep keeps the map's texels small near the player.
  const float radius = std::clamp(view_distance * 0.2f, 20.0f, 60.0f);
  // The radius for a view of 140 units is 28; a view of 60 gives 12, raised to 20, and one of 320
  // gives 64, cut to 60.
  return SunShadow(frame.eye_position, frame.eye_forward, frame.sun.direction, radius,
                   frame.quality.shadow_map_size);
}

void gather_renderers(const Camera& camera, const ViewVolume& volume, const std::optional<SunShadow>& shadow,
                      RenderFrame& frame) {
  const LightmapSettings* lightmaps = LightmapSettings::find();
  for (const MeshRenderer* renderer : MeshRenderer::enabled()) {
    const Mesh* mesh = renderer->mesh.get();
    if (mesh == nullptr || mesh->indices.empty()) continue;
    if (!camera.sees_layer(renderer->game_object().layer())) continue;
    const engine::Transform& placement = renderer->transform();
    const Vec3 scale = placement.lossy_scale();
    const Mat4 model = Mat4::trs(placement.position(), placement.rotation(), scale);
    const Bounds& bounds = mesh->bounds;
    // The sphere must hold the mesh however unevenly it is stretched, so the largest scale counts
    // for all axes. fabs is needed because a mirrored object has a negative scale.
    const float largest_scale = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    const Vec3 centre = model.transform_point(bounds.center());
    const float radius = (bounds.max - bounds.min).length() * 0.5f * largest_scale;
    const bool seen = volume.sees(centre, radius);
    // An object outside the view can still throw its shadow into it, so it is kept for the shadow
    // map alone. Objects in view are not added there; their own draws carry cast_shadows.
    const bool shadow_only = !seen && renderer->cast_shadows && shadow && shadow->reaches(centre, radius);
    if (!seen && !shadow_only) continue;

    const Mat4 normal_matrix = Mat4::normal_matrix(placement.rotation(), scale);
    const Texture* lightmap = lightmaps != nullptr ? lightmaps->color_map(renderer->lightmap_index) : nullptr;
    const float depth = volume.depth(centre);
    const std::vector<SubMesh>& declared = mesh->submeshes;
    // A mesh that declares no submeshes is drawn as one range over all its indices.
    const std::size_t ranges = std::max<std::size_t>(declared.size(), 1);
    for (std::size_t i = 0; i < ranges; ++i) {
      const SubMesh range =
          declared.empty() ? SubMesh{0, static_cast<std::uint32_t>(mesh->indices.size())} : declared[i];
      const Material* surface = renderer->material_for(i);
      // A range without a material counts as opaque.
      const bool transparent = surface != nullptr && surface->transparent;
      if (shadow_only && transparent) continue;
      MeshDraw& draw = shadow_only   ? frame.shadow_casters.emplace_back()
                       : transparent ? frame.transparent.emplace_back()
                                     : frame.opaque.emplace_back();
      draw.mesh = mesh;
      draw.material = surface;
      draw.range = range;
      draw.model = model;
      draw.normal_matrix = normal_matrix;
      draw.lightmap = lightmap;
      draw.lightmap_scale = renderer->lightmap_scale;
      draw.lightmap_offset = renderer->lightmap_offset;
      draw.view_distance = depth;
      draw.cast_shadows = renderer->cast_shadows && !transparent;
    }
  }
  // Blending needs what lies behind to be drawn first, so the farthest comes first. The depth is
  // that of the whole renderer's centre, so all ranges of one mesh share it.
  std::sort(frame.transparent.begin(), frame.transparent.end(),
            [](const MeshDraw& a, const MeshDraw& b) { return a.view_distance > b.view_distance; });
  // The transparent draws are left out of the batching, which keeps the order just sorted.
  batch_draws(frame.opaque, frame.opaque_batches);
  batch_draws(frame.shadow_casters, frame.shadow_batches);
}

void gather_decals(const ViewVolume& volume, RenderFrame& frame) {
  const DecalPool* pool = DecalPool::find();
  if (pool == nullptr) return;
  for (const Decal& decal : pool->decals()) {
    if (volume.sees(decal.position, decal.size)) frame.decals.push_back(decal);
  }
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer) : renderer_(std::move(renderer)) {
  // stored_ is declared before occlusion_, so it is built first and destroyed last, and this
  // pointer holds for the whole life of occlusion_.
  occlusion_.use_stored(&stored_);
}

void RenderSystem::add_contributor(FrameContributor& contributor) {
  contributors_.push_back(&contributor);
}

void RenderSystem::remove_contributor(const FrameContributor& contributor) {
  // Compares addresses and removes every match, so a contributor added twice goes in one call and
  // an unknown one changes nothing.
  contributors_.erase(std::remove(contributors_.begin(), contributors_.end(), &contributor),
                      contributors_.end());
}

void RenderSystem::add_ui_layer(const ui::UiDrawList& list) {
  ui_layers_.push_back(&list);
}

void RenderSystem::remove_ui_layer(const ui::UiDrawList& list) {
  ui_layers_.erase(std::remove(ui_layers_.begin(), ui_layers_.end(), &list), ui_layers_.end());
}

float RenderSystem::view_distance(const Camera& camera, const RenderQuality& quality) {
  const float far_distance = camera.effective_far_clip();
  if (quality.fog_distance <= 0.0f) return far_distance;
  // Keeps the far plane beyond the near one, without which the projection breaks down: a near clip
  // of 100 with a fog distance of 60 gives 100.101.
  return std::max(std::min(far_distance, quality.fog_distance),
                  camera.effective_near_clip() * 1.001f + 0.001f);
}

void RenderSystem::gather(const Camera& camera, RenderFrame& frame) {
  frame.clear();
  const engine::Transform& eye = camera.transform();
  frame.has_camera = true;
  frame.quality = RenderQuality::current();
  const float far_distance = view_distance(camera, frame.quality);
  frame.view = camera.view_matrix();
  frame.projection = Mat4::perspective(camera.effective_field_of_view(), camera.aspect(),
                                       camera.effective_near_clip(), far_distance);
  frame.eye_position = eye.position();
  frame.eye_right = eye.right();
  frame.eye_up = eye.up();
  frame.eye_forward = eye.forward();
  frame.tan_half_fov_y = std::tan(camera.effective_field_of_view() * 0.5f * engine::kDegToRad);
  frame.aspect = camera.aspect();
  frame.viewport_origin = camera.pixel_origin();
  frame.viewport_size = camera.pixel_size();
  frame.environment = RenderSettings::current();
  frame.clear_color_buffer = camera.clear_mode != Camera::ClearMode::depth_only;
  frame.draw_sky = camera.clear_mode == Camera::ClearMode::skybox;
  frame.clear_color =
      camera.clear_mode == Camera::ClearMode::skybox ? frame.environment.skybox_color : camera.clear_color;
  const ViewVolume volume(camera, far_distance);
  // An overlay camera (the weapon in hand) neither lights with the scene's shadows nor shows its marks.
  const bool overlay = camera.clear_mode == Camera::ClearMode::depth_only;
  // Needs the eye position set above, and has to run before sun_shadow, which reads the sun's
  // colour and direction.
  gather_lights(frame.eye_position, frame);
  std::optional<SunShadow> shadow = overlay ? std::nullopt : sun_shadow(frame, far_distance);
  if (shadow) {
    frame.sun.shadows = true;
    frame.sun.shadow_view_projection = shadow->view_projection();
  }
  gather_renderers(camera, volume, shadow, frame);
  if (!overlay) gather_decals(volume, frame);
}

void RenderSystem::draw_camera(engine::World& world, const Camera& camera) {
  gather(camera, frame_);
  // Contributors come after gather because gather clears the frame. They must not add or remove
  // contributors from here, as that would invalidate this loop.
  for (FrameContributor* contributor : contributors_) contributor->contribute(world, camera, frame_);
  renderer_->draw(frame_);
}

void RenderSystem::render(engine::World& world) {
  // Comes before any gathering, so that a renderer given its lightmap now is drawn with it in this
  // frame.
  occlusion_.bake_new_renderers();
  if (wait_for_bakes_) occlusion_.finish_bakes();
  const Camera* main_camera = Camera::main();
  if (main_camera != nullptr) {
    draw_camera(world, *main_camera);
    // Overlay cameras draw over the main view in the order of their depth.
    overlays_.clear();
    for (const Camera* camera : Camera::enabled()) {
      // The main camera is skipped even when it is depth_only, or it would be drawn twice.
      if (camera != main_camera && camera->clear_mode == Camera::ClearMode::depth_only)
        overlays_.push_back(camera);
    }
    std::sort(overlays_.begin(), overlays_.end(),
              [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (const Camera* camera : overlays_) draw_camera(world, *camera);
  } else {
    // Without a main camera an emptied frame is drawn and the overlay cameras are passed over; the
    // UI below still follows.
    frame_.clear();
    renderer_->draw(frame_);
  }
  renderer_->end_scene();
  for (const ui::UiDrawList* layer : ui_layers_) renderer_->draw_ui(*layer);
  for (FrameContributor* contributor : contributors_) contributor->draw_overlay(world);
}

}  // namespace hm::render
