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
  const float reach = std::min(std::abs(dx) > 0.0f ? half_w / std::abs(dx) : INFINITY,
                               std::abs(dy) > 0.0f ? half_h / std::abs(dy) : INFINITY);
  transform().set_position({width * 0.5f + dx * reach, height * 0.5f + dy * reach, 0.0f});
  transform().set_rotation(engine::Quat::euler(0.0f, 0.0f, std::atan2(dy, dx) * engine::kRadToDeg));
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
