/*
 * Keeps an ordered list of weapon slots and tracks which are owned and which one is in hand. Key
 * presses, pickups and drops that change the weapon in hand go through start_select, which runs
 * select_weapon as a sequence: hide the old weapon, wait, show the new one. A slot whose object or
 * WeaponState is gone reads as null and is passed over. total_weapons_ is a cached count behind
 * is_full, so code that changes ownership must call update_total_weapons afterwards.
 */
#include "platform/fps/weapon_inventory.h"

#include <algorithm>
#include <array>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/camera_rig.h"
#include "platform/fps/player_vitals.h"
#include "platform/fps/weapon_pickup.h"
#include "platform/fps/weapon_state.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace hm::fps {

namespace {

constexpr std::array<input::Key, 9> kSlotKeys{input::Key::digit1, input::Key::digit2, input::Key::digit3,
                                              input::Key::digit4, input::Key::digit5, input::Key::digit6,
                                              input::Key::digit7, input::Key::digit8, input::Key::digit9};

HudHook* hud() {
  return game_hooks().hud != nullptr ? game_hooks().hud() : nullptr;
}

}  // namespace

// A starting slot that is empty or not owned gives way to the next owned one: if only slot 2 is
// owned, slot 0 becomes 2. With nothing owned, current_slot stays and all slots are hidden.
void WeaponInventory::start() {
  update_total_weapons();
  const WeaponState* held = current_weapon();
  if (held == nullptr || !held->owned) {
    const int first = neighbour_owned_slot(1);
    if (first >= 0) current_slot = first;
  }
  show_only_current();
}

void WeaponInventory::update() {
  // The switch wait counts game seconds, so a switch begun while paused would leave the hand empty
  // until time ran again.
  if (world().clock().time_scale() <= 0.0f) return;
  if (input::Input::action_down(input::Action::next_weapon)) {
    next_weapon();
  } else if (input::Input::action_down(input::Action::previous_weapon)) {
    previous_weapon();
  }
  for (std::size_t i = 0; i < kSlotKeys.size(); ++i) {
    if (input::Input::get_key_down(kSlotKeys[i])) select_owned_by_order(static_cast<int>(i));
  }
  if (input::Input::action_down(input::Action::throw_item)) {
    // Slots are tried in order until one throw succeeds; a throwing weapon without reserve returns
    // false, which gives the next one its chance.
    for (std::size_t i = 0; i < weapons.size(); ++i) {
      WeaponState* weapon = weapon_at(i);
      if (weapon != nullptr && weapon->owned && weapon->is_throwing_weapon() && weapon->throw_explosive())
        break;
    }
  }
}

// A switch cut short by the disable does not reach its own reset of the flag.
void WeaponInventory::on_disable() {
  switching_ = false;
}

WeaponSlotHook* WeaponInventory::slot(const std::size_t index) {
  return weapon_at(index);
}

WeaponState* WeaponInventory::weapon_at(const std::size_t slot_index) const {
  if (slot_index >= weapons.size()) return nullptr;
  const engine::GameObject* object = weapons[slot_index].get();
  return object != nullptr ? object->get_component<WeaponState>() : nullptr;
}

WeaponState* WeaponInventory::current_weapon() const {
  return current_slot >= 0 ? weapon_at(static_cast<std::size_t>(current_slot)) : nullptr;
}

int WeaponInventory::slot_of(const int weapon_number) const {
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    const WeaponState* weapon = weapon_at(i);
    if (weapon != nullptr && weapon->number == weapon_number) return static_cast<int>(i);
  }
  return -1;
}

void WeaponInventory::update_total_weapons() {
  int total = 0;
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    const WeaponState* weapon = weapon_at(i);
    if (weapon != nullptr && weapon->owned && weapon->counts_toward_total) ++total;
  }
  total_weapons_ = total;
}

engine::Sequence WeaponInventory::select_weapon(const int weapon_number, const bool instant,
                                                const bool even_if_current) {
  const int target = slot_of(weapon_number);
  const WeaponState* chosen = target >= 0 ? weapon_at(static_cast<std::size_t>(target)) : nullptr;
  if (chosen == nullptr || !chosen->owned) co_return;
  WeaponState* held = current_weapon();
  // A switch stopped during its wait leaves current_slot on the old weapon with its object hidden.
  // Testing the object as well as the slot lets that weapon be drawn again instead of counting as
  // already in hand.
  const bool in_hand = held != nullptr && held->game_object().active_self();
  if (target == current_slot && in_hand && !even_if_current) co_return;
  switching_ = true;
  if (held != nullptr) held->game_object().set_active(false);
  if (!instant && switch_time > 0.0f) co_await engine::wait_seconds(switch_time);
  current_slot = target;
  // Looked up again: the weapon may have gone during the wait.
  if (WeaponState* drawn = weapon_at(static_cast<std::size_t>(target)); drawn != nullptr && drawn->owned) {
    drawn->game_object().set_active(true);
  }
  switching_ = false;
}

void WeaponInventory::start_select(const int weapon_number, const bool instant, const bool even_if_current) {
  stop_sequence(select_sequence_);
  // The stopped sequence cannot reset the flag any more, and the new one may return early without
  // touching it.
  switching_ = false;
  select_sequence_ = start_sequence(select_weapon(weapon_number, instant, even_if_current));
}

bool WeaponInventory::drop_weapon(const std::size_t slot_index) {
  WeaponState* weapon = weapon_at(slot_index);
  if (weapon == nullptr || !weapon->owned || !weapon->droppable) return false;
  const engine::GameObject* source = weapon->pickup.get();
  if (!weapon->duplicate_on_drop && source != nullptr) {
    const render::Camera* camera = render::Camera::main();
    const engine::Transform& eye = camera != nullptr ? camera->transform() : transform();
    // Flattening and normalising the view direction keeps the horizontal distance constant when
    // the player looks down. At 60 degrees down the flat part has length 0.5 and is scaled back to
    // 1, so the pickup still appears 1.2 units ahead by default, at eye height.
    engine::Vec3 ahead = eye.forward();
    ahead.y = 0.0f;
    const engine::Vec3 spot = eye.position() + ahead.normalized() * drop_distance;
    if (engine::GameObject* dropped = world().clone(*source, spot, engine::Quat::identity())) {
      if (auto* pickup = dropped->get_component<WeaponPickup>()) pickup->weapon_number = weapon->number;
    }
  }
  weapon->owned = false;
  weapon->duplicate_on_drop = false;
  update_total_weapons();
  // current_slot still names the emptied slot, so next_weapon searches onward from there. If
  // nothing else is owned, the hand stays empty.
  if (static_cast<int>(slot_index) == current_slot) {
    weapon->game_object().set_active(false);
    next_weapon();
  }
  return true;
}

WeaponInventory::PickUpResult WeaponInventory::pick_up(const int weapon_number, const bool one_shot) {
  const int target = slot_of(weapon_number);
  WeaponState* weapon = target >= 0 ? weapon_at(static_cast<std::size_t>(target)) : nullptr;
  if (weapon == nullptr) return PickUpResult::unknown;
  if (weapon->owned) {
    // Only a one-shot giver tops up a reserve. With 25 in reserve, a clip of 10 and a maximum of
    // 30, the sum of 35 is capped at 30.
    if (weapon->ammo >= weapon->max_ammo || !one_shot || weapon->is_melee()) return PickUpResult::full;
    weapon->ammo = std::min(weapon->ammo + weapon->bullets_per_clip, weapon->max_ammo);
    return PickUpResult::topped_up;
  }
  if (is_full() && weapon->counts_toward_total) {
    WeaponState* held = current_weapon();
    const bool hand_droppable = held != nullptr && held->owned && held->droppable;
    const int give_up = hand_droppable ? current_slot : slot_to_give_up();
    WeaponState* leaving = give_up >= 0 ? weapon_at(static_cast<std::size_t>(give_up)) : nullptr;
    // Nothing may leave: the inventory keeps its weapons rather than going over its limit.
    if (leaving == nullptr) return PickUpResult::full;
    // drop_weapon leaves a pickup behind, while the other branch only clears ownership. A giver
    // that stays therefore adds no pickup to the world when weapons are swapped at it.
    const bool into_world =
        one_shot && !weapon->duplicate_on_drop && (!hand_droppable || !leaving->duplicate_on_drop);
    if (into_world) {
      drop_weapon(static_cast<std::size_t>(give_up));
    } else {
      leaving->owned = false;
      leaving->duplicate_on_drop = false;
    }
  }
  // Ownership is set before start_select because select_weapon turns away a weapon that is not
  // owned. The call also replaces the switch that drop_weapon may just have begun.
  weapon->owned = true;
  weapon->duplicate_on_drop = !one_shot;
  start_select(weapon_number);
  update_total_weapons();
  return PickUpResult::added;
}

void WeaponInventory::next_weapon() {
  const int to = neighbour_owned_slot(1);
  if (to < 0) return;
  if (HudHook* game_hud = hud()) game_hud->before_weapon_switch();
  if (const WeaponState* weapon = weapon_at(static_cast<std::size_t>(to))) start_select(weapon->number);
}

void WeaponInventory::previous_weapon() {
  const int to = neighbour_owned_slot(-1);
  if (to < 0) return;
  if (const WeaponState* weapon = weapon_at(static_cast<std::size_t>(to))) start_select(weapon->number);
}

void WeaponInventory::DropCurrentWeapon() {
  if (current_slot >= 0) drop_weapon(static_cast<std::size_t>(current_slot));
}

void WeaponInventory::GiveAllWeaponsAndAmmo() {
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    if (WeaponState* weapon = weapon_at(i)) {
      weapon->owned = true;
      weapon->ammo = weapon->max_ammo;
      weapon->bullets_left = weapon->bullets_per_clip;
    }
  }
  update_total_weapons();
}

PlayerVitals* WeaponInventory::player_vitals() const {
  const CameraRig* rig = CameraRig::main();
  const engine::GameObject* player = rig != nullptr ? rig->player_object.get() : nullptr;
  if (player == nullptr) player = world().find_with_tag("Player");
  return player != nullptr ? player->get_component<PlayerVitals>() : nullptr;
}

void WeaponInventory::mark_hit() {
  last_hit_time_ = world().clock().time();
}

// Adding count before the last remainder keeps the index from going negative: from slot 0 of 4
// with step -1, the first remainder is -1 and the result 3. The current slot is skipped, so a sole
// owned weapon in hand gives -1.
int WeaponInventory::neighbour_owned_slot(const int step) const {
  const int count = static_cast<int>(weapons.size());
  for (int k = 1; k <= count; ++k) {
    const int index = (((current_slot + step * k) % count) + count) % count;
    if (index == current_slot) continue;
    const WeaponState* weapon = weapon_at(static_cast<std::size_t>(index));
    if (weapon != nullptr && weapon->owned) return index;
  }
  return -1;
}

// Searches from the current slot to the end, then from the start: with current slot 2 of 5 the
// order is 2, 3, 4, then 0 onwards.
int WeaponInventory::slot_to_give_up() const {
  const int count = static_cast<int>(weapons.size());
  const auto may_leave = [this](const int index) {
    const WeaponState* weapon = weapon_at(static_cast<std::size_t>(index));
    return weapon != nullptr && weapon->owned && weapon->droppable;
  };
  for (int i = std::max(current_slot, 0); i < count; ++i) {
    if (may_leave(i)) return i;
  }
  for (int i = 0; i < count; ++i) {
    if (may_leave(i)) return i;
  }
  return -1;
}

void WeaponInventory::show_only_current() {
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    engine::GameObject* object = weapons[i].get();
    const WeaponState* weapon = weapon_at(i);
    if (object != nullptr)
      object->set_active(static_cast<int>(i) == current_slot && weapon != nullptr && weapon->owned);
  }
}

// The ordinal counts owned weapons from zero, not slots: with slots 0, 2 and 5 owned, key 2 passes
// ordinal 1 and selects slot 2. An ordinal past the last owned weapon does nothing.
void WeaponInventory::select_owned_by_order(const int ordinal) {
  int seen = 0;
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    const WeaponState* weapon = weapon_at(i);
    if (weapon == nullptr || !weapon->owned) continue;
    if (seen++ == ordinal) {
      start_select(weapon->number);
      return;
    }
  }
}

}  // namespace hm::fps
