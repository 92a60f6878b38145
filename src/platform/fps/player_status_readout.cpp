/*
 * Polls the player's vitals and the current weapon every frame and compares the figures with those
 * last shown. Only a difference reaches the widgets; the starting values match no real figure, so
 * the first successful pass writes.
 */
#include "platform/fps/player_status_readout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/engine/world.h"
#include "platform/fps/player_vitals.h"
#include "platform/fps/weapon_inventory.h"
#include "platform/fps/weapon_state.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace hm::fps {
namespace {

// Up to two whole numbers as "a" or "a / b"; short enough to stay in the string's own buffer.
std::string figures(const int a, const int b = -1) {
  // Room for the longest case without a terminator: 11 characters for a negative int, 3 for the
  // separator and 10 for a second number, which is never negative.
  char buffer[24];
  char* end = std::to_chars(buffer, buffer + 11, a).ptr;
  if (b >= 0) {
    end = std::copy_n(" / ", 3, end);
    end = std::to_chars(end, buffer + sizeof buffer, b).ptr;
  }
  return {buffer, end};
}

}  // namespace

void PlayerStatusReadout::start() {
  if (!vitals) vitals = world().find_first_of_type<PlayerVitals>();
  inventory_ = static_cast<engine::Component*>(world().find_first_of_type<WeaponInventory>());
  show_health();
  show_ammo();
}

void PlayerStatusReadout::update() {
  show_health();
  show_ammo();
}

void PlayerStatusReadout::show_health() {
  const PlayerVitals* player = vitals.get();
  if (player == nullptr) return;
  // At least 1, so the division below cannot be by zero.
  const float maximum = std::max(player->maximum_hit_points, 1.0f);
  const float points = std::clamp(player->hit_points, 0.0f, maximum);
  // A wound of a fraction of a point still shows: 99.5 reads 99, never 100.
  const int whole = static_cast<int>(std::floor(points));
  if (whole == shown_health_) return;
  shown_health_ = whole;
  const float fraction = points / maximum;
  if (ui::Slider* bar = health_bar.get()) {
    // Maps the unrounded fraction onto the bar's own range: half health on a bar from 20 to 120
    // gives 70.
    bar->set_value_without_notify(bar->min_value() + fraction * (bar->max_value() - bar->min_value()));
  }
  if (ui::Text* text = health_text.get()) {
    text->set_text(figures(whole));
    text->color = fraction <= low_health_fraction ? low_health_color : health_color;
  }
}

void PlayerStatusReadout::show_ammo() {
  ui::Text* text = ammo_text.get();
  const auto* weapons = static_cast<const WeaponInventory*>(inventory_.get());
  if (text == nullptr || weapons == nullptr) return;
  const WeaponState* weapon = weapons->current_weapon();
  AmmoKind kind = AmmoKind::none;
  if (weapon != nullptr && weapon->owned && !weapon->is_melee())
    kind = weapon->is_throwing_weapon() ? AmmoKind::throwing : AmmoKind::gun;
  // The weapon pointer is read only for a kind other than none, which implies it is not null.
  const int clip = kind == AmmoKind::gun ? weapon->bullets_left : 0;
  const int reserve = kind == AmmoKind::none ? 0 : weapon->ammo;
  // The kind is compared as well because an empty throwing weapon and a melee weapon both give 0
  // and 0, yet one shows "0" and the other nothing.
  if (kind == shown_kind_ && clip == shown_clip_ && reserve == shown_reserve_) return;
  shown_kind_ = kind;
  shown_clip_ = clip;
  shown_reserve_ = reserve;
  switch (kind) {
    case AmmoKind::gun:
      // A negative reserve would make figures() leave out the second number, so it is raised to 0.
      text->set_text(figures(std::max(clip, 0), std::max(reserve, 0)));
      break;
    case AmmoKind::throwing:
      text->set_text(figures(std::max(reserve, 0)));
      break;
    default:
      text->set_text({});
      break;
  }
}

}  // namespace hm::fps
