#pragma once
// The player (the PlayerVitals role): health, hunger and thirst, damage and death, invulnerability,
// bullet time, map restart, and the menu input that opens the pause menu and stops time.
//
// NPCs hurt the player through the "ApplyDamage" operation (by name or message), so they need no
// include of this header. Death and map restart run the screen fade's fade-out.

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/sequence.h"

namespace hm::fps {

class CameraRig;
class ScreenFade;
class WeaponPivot;
class WeaponInventory;

class PlayerVitals : public engine::Component {
 public:
  // Health.
  float maximum_hit_points = 100.0f;
  float hit_points = 100.0f;
  bool invulnerable = false;  // damage is ignored while set (the menu's "Invulnerable")

  // Hunger and thirst meters count up from 0 (satisfied) to their maximum (starving, parched); at
  // the maximum the player loses `starvation_damage` hit points every interval of that meter.
  bool use_player_hunger = false;
  bool use_player_thirst = false;
  float max_hunger_points = 100.0f;
  float max_thirst_points = 100.0f;
  float hunger_points = 0.0f;
  float thirst_points = 0.0f;
  float hunger_interval = 7.0f;    // seconds of game time per hunger point
  float thirst_interval = 5.0f;    // seconds of game time per thirst point
  float starvation_damage = 1.0f;  // hit points per interval at a full meter

  // Bullet time: the time scale while it runs (the physics step shrinks with it).
  float bullet_time_scale = 0.35f;

  // Scene references.
  engine::Handle<engine::Component>
      main_menu;                             // the pause menu (a PauseMenuHook); asked of the game when empty
  engine::Handle<ScreenFade> screen_fade;    // the death and restart fades; the scene's first when empty
  engine::Handle<CameraRig> camera_rig;      // the main camera's rig; found by tag when empty
  engine::Handle<WeaponPivot> weapon_pivot;  // found below the camera rig when empty
  std::vector<engine::ObjectHandle> wave_survival_display;  // shown only when "Game Type" is 2
  audio::ClipAsset pain_sound;                              // optional, played flat on every hit that hurts
  audio::ClipAsset death_sound;                             // optional

  // State the pause menu reads and writes.
  float remembered_time_scale = 1.0f;  // the time scale the menu input stopped
  bool paused = false;
  bool menu_shown = false;

  void start() override;
  void update() override;
  void on_disable() override;

  // Damage from NPCs and hazards; ignored while invulnerable, dead, or for a value that is not a
  // positive number. Reaching 0 hit points kills the player.
  void apply_damage(float damage);
  void heal(float amount);  // hit points, up to the maximum; not after death
  // Signed changes of the meters in points, each kept within 0..maximum.
  void update_hunger(float change);
  void update_thirst(float change);
  bool is_dead() const { return dead_; }
  // Back to life at full health after a death (the game's continue-for-coins): weapons in hand again,
  // and a dark fade clears.
  void revive();

  // Slows game time to `bullet_time_scale` for `seconds` of unpaused real time. A new start while one
  // runs lengthens it; it never starts while the game is paused or already slower than that.
  void start_bullet_time(float seconds);
  bool bullet_time_active() const { return bullet_time_running_; }

  // Fades out and reloads the active scene; a second request while one runs is ignored.
  void restart_map();

  // The menu input: opens or closes the pause menu and stops or restores time.
  void handle_menu_input();

  ScreenFade* find_screen_fade();  // null when the scene has none: death and restart go without a fade
  CameraRig* find_camera_rig() const;
  WeaponPivot* find_weapon_pivot() const;
  WeaponInventory* weapon_inventory() const;  // on the camera rig's weapon root; may be null

  // Operations by name.
  void ApplyDamage(float damage) { apply_damage(damage); }
  void HealPlayer(float amount) { heal(amount); }
  void UpdateHunger(float change) { update_hunger(change); }
  void UpdateThirst(float change) { update_thirst(change); }
  void StartBulletTime(float seconds) { start_bullet_time(seconds); }
  void RestartMap() { restart_map(); }
  void Revive() { revive(); }

 private:
  void die();
  void set_weapons_in_hand(bool in_hand) const;
  void tick_meter(bool in_use, float& points, float maximum, float interval, float& timer);
  engine::Sequence RunBulletTime();
  void end_bullet_time();
  void apply_cursor() const;

  bool dead_ = false;
  bool restarting_ = false;
  float hunger_timer_ = 0.0f;
  float thirst_timer_ = 0.0f;
  bool bullet_time_running_ = false;
  float bullet_time_left_ = 0.0f;  // seconds of unpaused real time
  float bullet_time_scale_in_force_ = 1.0f;
  float scale_before_bullet_time_ = 1.0f;
  float step_before_bullet_time_ = 0.02f;
};

}  // namespace hm::fps
