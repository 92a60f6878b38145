#pragma once
// The player's health and the rounds of the weapon in hand, on the HUD: a bar and a number for the
// health (tinted when low), "clip / reserve" for a gun or bow, the count left for a throwing weapon,
// nothing for a melee weapon. Texts are written only when a figure changes, so a steady frame formats
// nothing.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace hm::ui {
class Slider;
class Text;
}  // namespace hm::ui

namespace hm::fps {

class PlayerVitals;
class WeaponInventory;

class PlayerStatusReadout : public engine::Component {
 public:
  engine::Handle<PlayerVitals> vitals;    // the scene's first when empty
  engine::Handle<ui::Slider> health_bar;  // set to the fraction of health left, over its range
  engine::Handle<ui::Text> health_text;   // whole hit points
  engine::Handle<ui::Text> ammo_text;
  float low_health_fraction = 0.25f;  // at or below it the health number takes `low_health_color`
  engine::Color health_color{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color low_health_color{1.0f, 0.3f, 0.2f, 1.0f};

  void start() override;
  void update() override;

 private:
  void show_health();
  void show_ammo();

  // The scene's first inventory. Held as a plain component: the inventory's own slot() (its weapon
  // slots) hides the one a typed handle needs.
  engine::Handle<engine::Component> inventory_;
  int shown_health_ = -1;
  int shown_clip_ = -1;
  int shown_reserve_ = -1;
  enum class AmmoKind : signed char { unknown = -1, none, gun, throwing };
  AmmoKind shown_kind_ = AmmoKind::unknown;
};

}  // namespace hm::fps
