#pragma once
// One weapon of the player (the WeaponState role): a child of the weapon root, active while it is the
// weapon in hand. Its stats are scene data (assets/templates/player_weapons.json holds them all).
// Four kinds share the class: guns fire rays from the main camera and use a clip and a reserve,
// melee weapons (a swing delay above 0) strike a short ray after the swing, throwing weapons (an
// explosive template) throw one explosive object per use from their reserve, and bows (a projectile
// template) draw while the trigger is held and loose an arrow from the clip when it is let go.
//
// With the auto-shoot flag set, every frame a ray from the main camera along its forward axis, as long
// as the weapon's range, looks for a living NPC's body part (a collider tagged "Flesh"): on one the
// crosshair turns red and the weapon pulls its own trigger whenever it is ready to fire.

#include <cstdint>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/template_ref.h"
#include "platform/fps/fps_hooks.h"

namespace hm::animation {
class Animation;
}
namespace hm::ui {
class Image;
}

namespace hm::fps {

class WeaponInventory;

class WeaponState : public engine::Component, public WeaponSlotHook {
 public:
  enum class FireMode : std::uint8_t {
    semi_automatic = 0,  // one shot per trigger pull
    burst = 1,           // `burst_shots` shots at the fire rate per pull
    automatic = 2,       // shots at the fire rate while the trigger is held
  };

  int number = 0;                   // the weapon number the game knows it by
  bool owned = false;               // in the player's inventory
  bool droppable = true;            // may leave the inventory as a world pickup
  bool counts_toward_total = true;  // takes one of the inventory's `max_weapons` places
  bool duplicate_on_drop = false;   // given by a pickup that stays: dropping it leaves no pickup
  FireMode fire_mode = FireMode::semi_automatic;
  float fire_rate = 4.0f;          // shots (or swings, throws) per second of game time at most
  int burst_shots = 3;             // shots of one burst
  float damage = 20.0f;            // hit points per ray (per pellet for shotguns)
  float range = 100.0f;            // units a ray reaches (melee: the reach of the blow)
  int pellets = 1;                 // rays per shot
  float spread = 0.0f;             // degrees: how far a ray may stray from the crosshair
  float hit_force = 2.0f;          // impulse a ray gives to a loose body it hits (newton-seconds)
  int bullets_per_clip = 12;       // a full clip; also the ammunition a pickup adds
  int bullets_left = 12;           // in the clip now
  int ammo = 36;                   // in reserve (throwing weapons: what is left to throw)
  int max_ammo = 120;              // the most the reserve holds
  float reload_time = 1.5f;        // game seconds to refill the clip
  float melee_swing_delay = 0.0f;  // game seconds from the pull to the blow; 0: not a melee weapon
  engine::TemplateRef explosive;   // thrown per use; empty: not a throwing weapon
  float throw_speed = 14.0f;       // units per second the explosive leaves the hand with
  engine::TemplateRef projectile;  // an Arrow loosed per shot; empty: not a bow
  float projectile_speed = 45.0f;  // units per second of an arrow at a full draw
  float draw_time = 0.8f;          // game seconds to a full draw
  float draw_damage = 30.0f;       // hit points a full draw adds to the arrow's own
  bool auto_shoot = false;         // fires by itself at "Flesh" under the crosshair
  float shoot_range = 0.0f;        // kept with the auto-shoot flag in scene data; the aim ray uses `range`
  engine::Handle<ui::Image> crosshair;  // tinted red while the auto-shoot ray is on an NPC
  engine::TemplateRef pickup;           // the world pickup made when the weapon is dropped
  audio::ClipAsset fire_sound;
  audio::ClipAsset reload_sound;
  audio::ClipAsset empty_sound;       // a pull with nothing left to fire
  engine::ObjectHandle muzzle_flash;  // kept inactive; shown for `muzzle_flash_time` on each gun shot
  float muzzle_flash_time = 0.05f;    // game seconds
  // The weapon as the player sees it: its default clip plays while nothing else does, "Fire" on each
  // shot, swing, throw or loosed arrow, "Reload" when a reload starts. Empty: the weapon is not drawn.
  engine::Handle<animation::Animation> view;

  void start() override;
  void update() override;
  void on_disable() override;

  // WeaponSlotHook
  int weapon_number() const override { return number; }
  void set_owned(bool is_owned) override { owned = is_owned; }

  bool is_melee() const { return melee_swing_delay > 0.0f; }
  bool is_throwing_weapon() const { return static_cast<bool>(explosive); }
  bool is_bow() const { return static_cast<bool>(projectile); }
  bool is_drawing() const { return drawing_; }
  bool is_reloading() const { return reloading_; }
  // Refills the clip from the reserve after `reload_time`; false when there is nothing to do.
  bool start_reload();
  // Throws one explosive from the reserve, from the main camera along its forward axis.
  bool throw_explosive();
  // Operation "Reload".
  void Reload() { start_reload(); }

 private:
  bool ready_to_fire(float now) const;
  bool aim_ray_on_living_flesh();
  void pull_trigger(float now, bool by_itself);
  void draw_or_loose(float now);
  void loose_arrow(float now);
  void fire_once(float now);
  void shoot_rays();
  void deliver_ray(engine::Vec3 origin, engine::Vec3 direction);
  void tint_crosshair(bool on_target);
  void play(const audio::ClipAsset& clip);
  void show_muzzle_flash(bool shown);
  void play_view(const char* clip_name);
  float shot_interval() const;
  WeaponInventory* inventory() const;
  void refill_clip();
  void land_blow();

  // Reloads and swings are timers rather than sequences: they come every few seconds of firing and a
  // sequence would allocate its frame each time.
  float next_fire_time_ = 0.0f;    // game seconds
  float reload_done_time_ = 0.0f;  // game seconds
  float blow_time_ = 0.0f;         // game seconds
  int burst_left_ = 0;
  bool reloading_ = false;
  bool swinging_ = false;
  bool drawing_ = false;
  float draw_start_time_ = 0.0f;  // game seconds
  float flash_end_time_ = 0.0f;   // game seconds
  bool flashing_ = false;
  bool tinted_ = false;
  engine::Color crosshair_color_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace hm::fps
