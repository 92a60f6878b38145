#include "level/OffScreenEnemyPointer.h"

#include <algorithm>
#include <cmath>

#include "platform/app/screen.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/npc_damage.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace hm::game {
namespace {

constexpr const char* kCompanionTag = "CompanionAI";

// A point the camera shows: in front of it and inside the viewport.
bool on_screen(const engine::Vec3 viewport) {
  return viewport.z > 0.0f && viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f &&
         viewport.y <= 1.0f;
}

// Where a ray from `origin` along `direction` enters and leaves `rect` grown by `grow` on every side,
// as shares of `direction`: {enter, leave}, with enter > leave when it misses.
engine::Vec2 ray_through(const engine::Vec2 origin, const engine::Vec2 direction, const ui::ScreenRect& rect,
                         const float grow) {
  float enter = -INFINITY;
  float leave = INFINITY;
  const float lo[2] = {rect.min.x - grow, rect.min.y - grow};
  const float hi[2] = {rect.max().x + grow, rect.max().y + grow};
  const float from[2] = {origin.x, origin.y};
  const float along[2] = {direction.x, direction.y};
  for (int axis = 0; axis < 2; ++axis) {
    if (std::abs(along[axis]) < 1e-6f) {
      if (from[axis] < lo[axis] || from[axis] > hi[axis]) return {1.0f, 0.0f};
      continue;
    }
    const float a = (lo[axis] - from[axis]) / along[axis];
    const float b = (hi[axis] - from[axis]) / along[axis];
    enter = std::max(enter, std::min(a, b));
    leave = std::min(leave, std::max(a, b));
  }
  return {enter, leave};
}

}  // namespace

void OffScreenEnemyPointer::start() {
  rect_ = game_object().get_component<ui::UiRect>();
  image_ = game_object().get_component<ui::Image>();
}

void OffScreenEnemyPointer::update() {
  if (const engine::GameObject* enemy = targetEnemy.get()) transform().look_at(enemy->transform().position());
  if (rect_) point_at_screen_edge();
}

void OffScreenEnemyPointer::point_at_screen_edge() {
  const render::Camera* camera = render::Camera::main();
  const engine::GameObject* enemy = camera != nullptr ? off_screen_enemy(*camera) : nullptr;
  if (ui::Image* image = image_.get()) image->set_enabled(enemy != nullptr);
  if (enemy == nullptr) return;

  const auto width = static_cast<float>(app::Screen::width());
  const auto height = static_cast<float>(app::Screen::height());
  const engine::Vec3 viewport = camera->world_to_viewport_point(enemy->transform().position());
  // From the screen's centre toward the enemy, in pixels; behind the camera the projection is mirrored.
  float dx = (viewport.x - 0.5f) * width;
  float dy = (viewport.y - 0.5f) * height;
  if (viewport.z <= 0.0f) {
    dx = -dx;
    dy = -dy;
  }
  if (std::abs(dx) < 1e-3f && std::abs(dy) < 1e-3f) dy = -1.0f;  // straight behind: point down
  const float margin = kEdgeMargin * std::min(width, height);
  const float half_w = std::max(width * 0.5f - margin, 0.0f);
  const float half_h = std::max(height * 0.5f - margin, 0.0f);
  const float edge = std::min(std::abs(dx) > 0.0f ? half_w / std::abs(dx) : INFINITY,
                              std::abs(dy) > 0.0f ? half_h / std::abs(dy) : INFINITY);
  const float reach = clear_reach({width * 0.5f, height * 0.5f}, {dx, dy}, edge);
  transform().set_position({width * 0.5f + dx * reach, height * 0.5f + dy * reach, 0.0f});
  transform().set_rotation(engine::Quat::euler(0.0f, 0.0f, std::atan2(dy, dx) * engine::kRadToDeg));
}

float OffScreenEnemyPointer::clear_reach(const engine::Vec2 centre, const engine::Vec2 toward,
                                         float reach) const {
  if (keepClearOf.empty()) return reach;
  const ui::UiRect* own = rect_.get();
  const ui::ScreenRect arrow = own->screen_rect();
  // Turned, the arrow reaches out to half its diagonal.
  const float grow = 0.5f * std::hypot(arrow.size.x, arrow.size.y);
  // Drawing back off one piece may land on another; each pass settles at least one of them.
  for (std::size_t pass = 0; pass <= keepClearOf.size(); ++pass) {
    bool moved = false;
    for (const engine::ObjectHandle& handle : keepClearOf) {
      const engine::GameObject* piece = handle.get();
      if (piece == nullptr || !piece->active_in_hierarchy()) continue;
      const auto* rect = piece->get_component<ui::UiRect>();
      if (rect == nullptr) continue;
      const engine::Vec2 span = ray_through(centre, toward, rect->screen_rect(), grow);
      // A piece over the centre itself cannot be cleared along the line: leave it be.
      if (span.x > span.y || span.x <= 0.0f || reach < span.x || reach > span.y) continue;
      reach = span.x;
      moved = true;
    }
    if (!moved) break;
  }
  return reach;
}

const engine::GameObject* OffScreenEnemyPointer::off_screen_enemy(const render::Camera& camera) const {
  if (const engine::GameObject* chosen = targetEnemy.get()) {
    const auto* npc = chosen->get_component<fps::NpcDamage>();
    if (npc != nullptr && npc->is_dead()) return nullptr;
    return on_screen(camera.world_to_viewport_point(chosen->transform().position())) ? nullptr : chosen;
  }
  const engine::Vec3 camera_position = camera.transform().position();
  const engine::GameObject* nearest = nullptr;
  float nearest_distance = INFINITY;
  world().find_all_of_type(npcs_);
  for (const fps::NpcDamage* npc : npcs_) {
    const engine::GameObject& object = npc->game_object();
    if (npc->is_dead() || object.compare_tag(kCompanionTag)) continue;
    const engine::Vec3 at = object.transform().position();
    if (on_screen(camera.world_to_viewport_point(at))) continue;
    const float distance = engine::distance(camera_position, at);
    if (distance < nearest_distance) {
      nearest_distance = distance;
      nearest = &object;
    }
  }
  return nearest;
}

}  // namespace hm::game
