#include "platform/fps/player_vitals.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/camera_rig.h"
#include "platform/fps/fps_hooks.h"
#include "platform/fps/fps_pref_keys.h"
#include "platform/fps/screen_fade.h"
#include "platform/fps/weapon_inventory.h"
#include "platform/fps/weapon_pivot.h"
#include "platform/fps/world_sound.h"
#include "platform/input/input.h"
#include "platform/prefs/preference_store.h"

namespace hm::fps {
namespace {

constexpr float kPanelTimeScale = 0.05f;         // below it a panel or menu has the screen
constexpr float kShortestMeterInterval = 0.05f;  // seconds; scene data cannot make a meter spin a frame away

}  // namespace

void PlayerVitals::start() {
  maximum_hit_points = std::isfinite(maximum_hit_points) ? std::max(maximum_hit_points, 1.0f) : 100.0f;
  hit_points =
      std::clamp(std::isfinite(hit_points) ? hit_points : maximum_hit_points, 0.0f, maximum_hit_points);
  const bool wave_survival = prefs::PreferenceStore::current().get_int(FpsPrefKeys::GameType, 0) ==
                             FpsPrefKeys::kWaveSurvivalGameType;
  for (const engine::ObjectHandle& display : wave_survival_display) {
    if (engine::GameObject* object = display.get()) object->set_active(wave_survival);
  }
  apply_cursor();
}

void PlayerVitals::update() {
  if (input::Input::action_down(input::Action::menu)) handle_menu_input();
  apply_cursor();  // panels and menus of the game stop time without telling the player
  if (dead_ || world().clock().delta_time() <= 0.0f) return;
  tick_meter(use_player_hunger, hunger_points, max_hunger_points, hunger_interval, hunger_timer_);
  tick_meter(use_player_thirst, thirst_points, max_thirst_points, thirst_interval, thirst_timer_);
}

// One point every interval of game time; a full meter hurts instead.
void PlayerVitals::tick_meter(const bool in_use, float& points, const float maximum, const float interval,
                              float& timer) {
  if (!in_use || !(interval > 0.0f)) return;
  const float period = std::max(interval, kShortestMeterInterval);
  timer += world().clock().delta_time();
  while (timer >= period && !dead_) {
    timer -= period;
    if (points >= maximum) {
      apply_damage(starvation_damage);
    } else {
      points = std::min(points + 1.0f, maximum);
    }
  }
}

void PlayerVitals::apply_damage(const float damage) {
  if (invulnerable || dead_ || !(damage > 0.0f) || !std::isfinite(damage)) return;
  hit_points = std::max(hit_points - damage, 0.0f);
  if (hit_points <= 0.0f) {
    die();
    return;
  }
  WorldSound::play_clip_at_position(pain_sound, transform().position(), 1.0f, 0.0f, 1.0f, 1.0f, 500.0f);
}

void PlayerVitals::heal(const float amount) {
  if (dead_ || !(amount > 0.0f) || !std::isfinite(amount)) return;
  hit_points = std::min(hit_points + amount, maximum_hit_points);
}

void PlayerVitals::update_hunger(const float change) {
  if (!std::isfinite(change)) return;
  hunger_points = std::clamp(hunger_points + change, 0.0f, std::max(max_hunger_points, 0.0f));
}

void PlayerVitals::update_thirst(const float change) {
  if (!std::isfinite(change)) return;
  thirst_points = std::clamp(thirst_points + change, 0.0f, std::max(max_thirst_points, 0.0f));
}

// The weapons go out of hand with the player (they would fire on during the fade otherwise), and the
// cursor is freed for the level-failed panel.
void PlayerVitals::die() {
  dead_ = true;
  WorldSound::play_clip_at_position(death_sound, transform().position(), 1.0f, 0.0f, 1.0f, 1.0f, 500.0f);
  set_weapons_in_hand(false);
  apply_cursor();
  if (ScreenFade* fade = find_screen_fade()) fade->fade_out_to_failed_panel();
}

void PlayerVitals::revive() {
  if (!dead_) return;
  dead_ = false;
  hit_points = maximum_hit_points;
  set_weapons_in_hand(true);
  apply_cursor();
  if (ScreenFade* fade = find_screen_fade(); fade != nullptr && fade->opacity() > 0.0f) fade->fade_in();
}

void PlayerVitals::set_weapons_in_hand(const bool in_hand) const {
  const CameraRig* rig = find_camera_rig();
  if (engine::GameObject* root = rig != nullptr ? rig->weapon_root_object() : nullptr)
    root->set_active(in_hand);
}

void PlayerVitals::start_bullet_time(const float seconds) {
  if (!(seconds > 0.0f) || !std::isfinite(seconds) || paused || dead_) return;
  engine::Clock& clock = world().clock();
  if (bullet_time_running_) {
    bullet_time_left_ = std::max(bullet_time_left_, seconds);
    return;
  }
  const float slow = std::clamp(bullet_time_scale, 0.01f, 1.0f);
  if (clock.time_scale() <= slow) return;  // already slower: the level-complete panel, a typewriter
  scale_before_bullet_time_ = clock.time_scale();
  step_before_bullet_time_ = clock.fixed_step();
  bullet_time_left_ = seconds;
  bullet_time_running_ = true;
  bullet_time_scale_in_force_ = slow;
  clock.set_time_scale(slow);
  clock.set_fixed_step(step_before_bullet_time_ * slow);  // physics stays smooth in slow motion
  start_sequence(RunBulletTime());
}

// Counts real time, but not while the menu has the game paused.
engine::Sequence PlayerVitals::RunBulletTime() {
  engine::Clock& clock = world().clock();
  while (bullet_time_left_ > 0.0f) {
    co_await engine::next_frame();
    if (!paused) bullet_time_left_ -= clock.unscaled_delta_time();
  }
  end_bullet_time();
}

// Puts time back unless something else (a panel, the menu) has set its own scale meanwhile.
void PlayerVitals::end_bullet_time() {
  if (!bullet_time_running_) return;
  bullet_time_running_ = false;
  bullet_time_left_ = 0.0f;
  engine::Clock& clock = world().clock();
  clock.set_fixed_step(step_before_bullet_time_);
  if (clock.time_scale() == bullet_time_scale_in_force_) clock.set_time_scale(scale_before_bullet_time_);
  if (paused && remembered_time_scale == bullet_time_scale_in_force_)
    remembered_time_scale = scale_before_bullet_time_;
}

// A player taken out of the scene (deactivated, destroyed by a load) must not leave time slowed,
// nor leave the cursor held: the next scene may be the main menu.
void PlayerVitals::on_disable() {
  end_bullet_time();
  input::Input::set_cursor_locked(false);
  input::Input::set_cursor_visible(true);
}

void PlayerVitals::restart_map() {
  if (restarting_) return;
  restarting_ = true;
  paused = false;
  menu_shown = false;
  if (engine::Component* menu = main_menu.get()) menu->set_enabled(false);
  apply_cursor();
  if (ScreenFade* fade = find_screen_fade()) {
    fade->fade_out_and_reload();
    return;
  }
  world().clock().set_time_scale(1.0f);
  world().load_scene(world().active_scene_name());
}

void PlayerVitals::handle_menu_input() {
  if (!main_menu && game_hooks().pause_menu != nullptr) main_menu = game_hooks().pause_menu();
  engine::Component* menu = main_menu.get();
  const auto* hook = dynamic_cast<const PauseMenuHook*>(menu);
  if (hook != nullptr && hook->use_main_menu()) {
    if (menu_shown) {
      menu->set_enabled(false);
      paused = false;
      menu_shown = false;
    } else {
      menu->set_enabled(true);
      menu_shown = true;
    }
  }
  engine::Clock& clock = world().clock();
  if (clock.time_scale() > 0.0f) {
    if (!paused) remembered_time_scale = clock.time_scale();
    clock.set_time_scale(0.0f);
  } else if (!paused) {
    clock.set_time_scale(remembered_time_scale);
  } else {
    clock.set_time_scale(0.0f);
  }
  apply_cursor();
}

// The cursor is free while the game stands still or nearly (menus, the level-complete panel, a chat
// typewriter), or the player is dead, and held for looking otherwise.
void PlayerVitals::apply_cursor() const {
  const bool free = menu_shown || paused || dead_ || world().clock().time_scale() < kPanelTimeScale;
  input::Input::set_cursor_locked(!free);
  input::Input::set_cursor_visible(free);
}

ScreenFade* PlayerVitals::find_screen_fade() {
  if (!screen_fade) screen_fade = world().find_first_of_type<ScreenFade>();
  return screen_fade.get();
}

CameraRig* PlayerVitals::find_camera_rig() const {
  if (CameraRig* rig = camera_rig.get()) return rig;
  return CameraRig::main();
}

WeaponPivot* PlayerVitals::find_weapon_pivot() const {
  if (WeaponPivot* pivot = weapon_pivot.get()) return pivot;
  const CameraRig* rig = find_camera_rig();
  return rig != nullptr ? rig->game_object().get_component_in_children<WeaponPivot>() : nullptr;
}

WeaponInventory* PlayerVitals::weapon_inventory() const {
  const CameraRig* rig = find_camera_rig();
  engine::GameObject* root = rig != nullptr ? rig->weapon_root_object() : nullptr;
  return root != nullptr ? root->get_component<WeaponInventory>() : nullptr;
}

}  // namespace hm::fps
