#pragma once
// A pointer that keeps facing one enemy, every frame, while the enemy is set and alive.
//
// On a HUD element (an object with a UiRect) it is also the edge arrow: it sits at the edge of the
// screen in the direction of an enemy the camera does not show (`targetEnemy` when set, otherwise the
// nearest living one), turned to point outward, and its Image hides while every enemy is on screen.
// Where that edge point would put it over one of `keepClearOf`'s pieces while the piece shows (the
// dialogue window, the counters in the corners), it draws back along the same line toward the
// centre until it clears the piece, so it still points the way and hides nothing.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace hm::fps {
class NpcDamage;
}
namespace hm::render {
class Camera;
}
namespace hm::ui {
class Image;
class UiRect;
}  // namespace hm::ui

namespace hm::game {

class OffScreenEnemyPointer : public engine::Component {
 public:
  engine::ObjectHandle targetEnemy;
  std::vector<engine::ObjectHandle> keepClearOf;  // HUD pieces (with a UiRect) it stays off

  // Kept this far from the screen's edge, as a fraction of the screen's smaller side.
  static constexpr float kEdgeMargin = 0.06f;

  void start() override;
  void update() override;

 private:
  void point_at_screen_edge();
  // The share of the way from `centre` along `toward` where the arrow stands clear of every shown
  // piece of keepClearOf, no further than `reach`.
  float clear_reach(engine::Vec2 centre, engine::Vec2 toward, float reach) const;
  const engine::GameObject* off_screen_enemy(const render::Camera& camera) const;

  engine::Handle<ui::UiRect> rect_;
  engine::Handle<ui::Image> image_;
  mutable std::vector<fps::NpcDamage*> npcs_;  // the per-frame search's storage
};

}  // namespace hm::game
