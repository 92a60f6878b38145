/*
 * Runs one weapon: trigger, burst, reload, bow draw, melee swing and throw. update first settles
 * whatever is due by comparing game time with stored deadlines, then reads input and passes shots
 * through pull_trigger to fire_once. Bullets and melee blows both end in deliver_ray, which
 * decides between hurting an NPC and marking or pushing what was struck; bows and throwing weapons
 * clone an object instead. bullets_left is the clip and ammo the reserve, and refill_clip moves
 * rounds from one to the other.
 */
#include "platform/fps/weapon_state.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/fps/arrow.h"
#include "platform/fps/hit_effects.h"
#include "platform/fps/hit_receiver.h"
#include "platform/fps/npc_damage.h"
#include "platform/fps/weapon_inventory.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/decal_pool.h"
#include "platform/ui/image.h"

namespace hm::fps {

namespace {

constexpr engine::Color kOnTargetColor{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kThrowLift = 2.0f;       // units per second upwards, so a throw arcs
constexpr float kThrowClearance = 0.6f;  // units ahead of the eye where the explosive appears
constexpr float kNpcBodyForce = 2.75f;   // push of a killed NPC's part when no body part takes the hit
constexpr int kMaxPellets = 32;          // a mistyped pellet count must not stall the frame

// The eye the player aims with: the main camera, or the weapon itself without one.
struct Aim {
  engine::Vec3 origin;
  engine::Vec3 forward;
  engine::Vec3 right;
  engine::Vec3 up;
};

Aim player_aim(const engine::Transform& fallback) {
  const render::Camera* camera = render::Camera::main();
  const engine::Transform& eye = camera != nullptr ? camera->transform() : fallback;
  return {eye.position(), eye.forward(), eye.right(), eye.up()};
}

}  // namespace

void WeaponState::start() {
  if (const ui::Image* image = crosshair.get()) crosshair_color_ = image->color;
}

void WeaponState::update() {
  if (!owned || world().clock().time_scale() <= 0.0f) return;
  if (animation::Animation* shown = view.get(); shown != nullptr && !shown->is_playing()) shown->play();
  const float now = world().clock().time();
  // Deadlines are settled before input is read, so a reload that ends in this frame already allows
  // a shot in it.
  if (flashing_ && now >= flash_end_time_) show_muzzle_flash(false);
  if (reloading_ && now >= reload_done_time_) refill_clip();
  if (swinging_ && now >= blow_time_) land_blow();
  if (input::Input::action_down(input::Action::reload)) start_reload();
  if (is_bow()) {
    draw_or_loose(now);
    return;
  }
  const bool on_target = auto_shoot && aim_ray_on_living_flesh();

  const bool pulled = input::Input::action_down(input::Action::fire);
  const bool held = input::Input::action_held(input::Action::fire);
  if (fire_mode == FireMode::automatic) {
    if ((held || on_target) && ready_to_fire(now)) pull_trigger(now, on_target && !held);
    return;
  }
  // An aimed weapon pulls its own trigger each time it is ready again, so semi-automatic and burst
  // weapons keep firing at their rate while the crosshair stays on the NPC.
  if (burst_left_ == 0 && (pulled || on_target) && ready_to_fire(now)) {
    // A burst of 3 sets the count to 3, and the block below fires one shot each time the weapon is
    // ready, starting in this frame. Pulls during the burst are ignored because the count is not
    // yet zero.
    burst_left_ = fire_mode == FireMode::burst ? std::max(burst_shots, 1) : 1;
  }
  if (burst_left_ > 0 && ready_to_fire(now)) {
    // Counted down before the shot, because a shot that empties the clip or finds it empty sets
    // burst_left_ to 0; a later decrement would leave it at -1.
    --burst_left_;
    pull_trigger(now, false);
  }
}

// Rounds move only in refill_clip, so an abandoned reload changes no counts. Old deadlines may
// stay behind, as update acts on them only while their flag is set.
void WeaponState::on_disable() {
  // Putting the weapon away abandons a reload or swing in progress.
  reloading_ = false;
  swinging_ = false;
  drawing_ = false;
  burst_left_ = 0;
  tint_crosshair(false);
  show_muzzle_flash(false);
}

// The return value tells whether a reload began; callers with an empty clip play the empty sound
// on false. A reload also cancels the rest of a burst.
bool WeaponState::start_reload() {
  if (reloading_ || drawing_ || is_melee() || is_throwing_weapon()) return false;
  if (bullets_left >= bullets_per_clip || ammo <= 0) return false;
  reloading_ = true;
  burst_left_ = 0;
  play(reload_sound);
  play_view("Reload");
  reload_done_time_ = world().clock().time() + reload_time;
  return true;
}

bool WeaponState::throw_explosive() {
  const engine::GameObject* source = explosive.get();
  if (source == nullptr || ammo <= 0) return false;
  // A throw spends the reserve directly and leaves the clip alone. The inventory's throw control
  // calls this without going through fire_once, so the firing interval is not applied here.
  --ammo;
  const Aim aim = player_aim(transform());
  engine::GameObject* thrown = world().clone(*source, aim.origin + aim.forward * kThrowClearance,
                                             engine::Quat::look_rotation(aim.forward));
  if (thrown != nullptr) {
    if (auto* body = thrown->get_component<physics::Rigidbody>()) {
      body->set_velocity(aim.forward * throw_speed + engine::Vec3::up() * kThrowLift);
    }
  }
  play(fire_sound);
  play_view("Fire");
  return true;
}

void WeaponState::draw_or_loose(const float now) {
  if (!drawing_) {
    if (!input::Input::action_down(input::Action::fire) || !ready_to_fire(now)) return;
    if (bullets_left <= 0) {
      if (!start_reload()) play(empty_sound);
      return;
    }
    drawing_ = true;
    draw_start_time_ = now;
    return;
  }
  if (!input::Input::action_held(input::Action::fire)) loose_arrow(now);
}

void WeaponState::loose_arrow(const float now) {
  // Cleared first, because start_reload at the end refuses to run while a draw is in progress.
  drawing_ = false;
  const engine::GameObject* source = projectile.get();
  if (source == nullptr) return;
  // Released after 0.4 s of a 1 s draw, this is 0.4: the arrow gets 40 percent of draw_damage and
  // 0.35 + 0.65 * 0.4 = 0.61 of full speed. A draw time of zero counts as a full draw.
  const float draw = draw_time > 0.0f ? engine::clamp01((now - draw_start_time_) / draw_time) : 1.0f;
  --bullets_left;
  next_fire_time_ = now + shot_interval();
  const Aim aim = player_aim(transform());
  engine::GameObject* shot = world().clone(*source, aim.origin + aim.forward * kThrowClearance,
                                           engine::Quat::look_rotation(aim.forward));
  if (auto* arrow = shot != nullptr ? shot->get_component<Arrow>() : nullptr) {
    arrow->draw_damage = draw_damage * draw;
    // Even a hasty shot flies; a full draw flies at the bow's full speed.
    arrow->launch(aim.forward * (projectile_speed * (0.35f + 0.65f * draw)));
  }
  play(fire_sound);
  play_view("Fire");
  if (bullets_left <= 0) start_reload();
}

bool WeaponState::ready_to_fire(const float now) const {
  return !reloading_ && !swinging_ && now >= next_fire_time_;
}

bool WeaponState::aim_ray_on_living_flesh() {
  const Aim aim = player_aim(transform());
  physics::RaycastHit hit;
  const bool struck = physics::Physics::raycast(aim.origin, aim.forward, hit, range) && hit.object != nullptr;
  const bool on_flesh = struck && hit.object->compare_tag("Flesh");
  bool on_target = false;
  if (on_flesh) {
    // A corpse's parts keep their tag until the body is removed; firing at them wastes ammunition.
    const HitReceiver* part = find_hit_receiver(*hit.object);
    const NpcDamage* npc = hit.object->get_component_in_parent<NpcDamage>();
    // A body-part receiver decides when there is one, otherwise the NPC above the struck object
    // does. Flesh with neither counts as a target.
    on_target = part != nullptr ? part->belongs_to_living_npc() : (npc == nullptr || !npc->is_dead());
  }
  tint_crosshair(on_target);
  if (struck) {
    if (HudHook* hud = game_hooks().hud != nullptr ? game_hooks().hud() : nullptr) hud->aim_ray_hit(on_flesh);
  }
  return on_target;
}

void WeaponState::pull_trigger(const float now, const bool by_itself) {
  if (by_itself) {
    if (HudHook* hud = game_hooks().hud != nullptr ? game_hooks().hud() : nullptr)
      hud->before_automatic_shot();
  }
  fire_once(now);
}

void WeaponState::fire_once(const float now) {
  // Set before the branches, so dry clicks, swings and throws keep to the firing interval as well
  // as bullets.
  next_fire_time_ = now + shot_interval();
  if (is_melee()) {
    swinging_ = true;
    play(fire_sound);
    play_view("Fire");
    // The blow lands later, from update; until then swinging_ keeps ready_to_fire false.
    blow_time_ = now + melee_swing_delay;
    return;
  }
  if (is_throwing_weapon()) {
    if (!throw_explosive()) play(empty_sound);
    return;
  }
  if (bullets_left <= 0) {
    burst_left_ = 0;
    if (!start_reload()) play(empty_sound);
    return;
  }
  --bullets_left;
  play(fire_sound);
  play_view("Fire");
  flash_end_time_ = now + muzzle_flash_time;
  show_muzzle_flash(true);
  shoot_rays();
  if (bullets_left == 0) start_reload();
}

void WeaponState::shoot_rays() {
  const Aim aim = player_aim(transform());
  // The tangent turns the spread angle into a sideways offset per unit forward: 5 degrees gives
  // about 0.087, so a pellet strays at most 5 degrees. The clamp at 45 keeps the tangent at 1 or
  // below, well short of its blow-up near 90.
  const float stray = std::tan(std::clamp(spread, 0.0f, 45.0f) * engine::kDegToRad);
  for (int i = 0; i < std::clamp(pellets, 1, kMaxPellets); ++i) {
    const engine::Vec2 offset = stray > 0.0f ? world().random().inside_unit_circle() * stray : engine::Vec2{};
    const engine::Vec3 direction = (aim.forward + aim.right * offset.x + aim.up * offset.y).normalized();
    deliver_ray(aim.origin, direction);
  }
}

void WeaponState::deliver_ray(const engine::Vec3 origin, const engine::Vec3 direction) {
  physics::RaycastHit hit;
  if (!physics::Physics::raycast(origin, direction, hit, range) || hit.object == nullptr) return;
  show_hit_effects(hit);
  const engine::ObjectHandle self = game_object().handle();
  // Only a living NPC takes damage and counts for the hit marker. A dead one falls through to the
  // code below, so a corpse with a moving body is still pushed by the shot.
  if (HitReceiver* part = find_hit_receiver(*hit.object)) {
    if (part->belongs_to_living_npc()) {
      part->receive_hit({damage, direction, origin, self, true, false});
      if (WeaponInventory* owner = inventory()) owner->mark_hit();
      return;
    }
  } else if (NpcDamage* npc = hit.object->get_component_in_parent<NpcDamage>();
             npc != nullptr && !npc->is_dead()) {
    // An NPC without body-part receivers takes the hit whole.
    npc->apply_damage(damage, direction, origin, self, true, false, hit.rigidbody, kNpcBodyForce);
    if (WeaponInventory* owner = inventory()) owner->mark_hit();
    return;
  }
  // Walls and props keep a bullet hole; a body that moves would leave its hole hanging in the air.
  if (hit.rigidbody == nullptr || hit.rigidbody->is_kinematic)
    render::DecalPool::place(hit.point, hit.normal);
  if (hit.rigidbody != nullptr && !hit.rigidbody->is_kinematic) {
    hit.rigidbody->add_force(direction * hit_force, physics::ForceMode::impulse);
  }
}

void WeaponState::tint_crosshair(const bool on_target) {
  // The aim ray reports every frame, so the image is written only when the state changes. The
  // colour put back is the one recorded in start.
  if (tinted_ == on_target) return;
  tinted_ = on_target;
  if (ui::Image* image = crosshair.get()) image->color = on_target ? kOnTargetColor : crosshair_color_;
}

void WeaponState::play(const audio::ClipAsset& clip) {
  if (!clip) return;
  if (auto* source = game_object().get_component<audio::AudioSource>()) source->play_one_shot(clip);
}

void WeaponState::show_muzzle_flash(const bool shown) {
  flashing_ = shown;
  if (engine::GameObject* flash = muzzle_flash.get()) flash->set_active(shown);
}

void WeaponState::play_view(const char* clip_name) {
  if (animation::Animation* shown = view.get()) shown->play_clip(clip_name);
}

// A rate of 5 shots per second gives 0.2 s; zero or less means no wait between shots.
float WeaponState::shot_interval() const {
  return fire_rate > 0.0f ? 1.0f / fire_rate : 0.0f;
}

WeaponInventory* WeaponState::inventory() const {
  return game_object().get_component_in_parent<WeaponInventory>();
}

void WeaponState::refill_clip() {
  // With a clip of 30, 12 left and 10 in reserve, the gap is 18 but only 10 move, leaving 22 and
  // 0. The lower bound of 0 stops an overfull clip from flowing back into the reserve.
  const int moved = std::max(std::min(bullets_per_clip - bullets_left, ammo), 0);
  bullets_left += moved;
  ammo -= moved;
  reloading_ = false;
}

void WeaponState::land_blow() {
  swinging_ = false;
  // The aim is read when the blow lands, so it follows any turn made since the swing began.
  const Aim aim = player_aim(transform());
  deliver_ray(aim.origin, aim.forward);
}

}  // namespace hm::fps
