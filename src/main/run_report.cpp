/*
 * Builds one log line from the first player motor and weapon inventory found in the world, in a
 * fixed buffer: the position first, then the weapon appended if one is in hand.
 */
#include "main/run_report.h"

#include <cstdio>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/fps/player_motor.h"
#include "platform/fps/weapon_inventory.h"
#include "platform/fps/weapon_state.h"

namespace hm::app_main {

void log_run_end(const engine::World& world) {
  const fps::PlayerMotor* motor = world.find_first_of_type<fps::PlayerMotor>();
  if (motor == nullptr) return;
  const engine::Vec3 at = motor->transform().position();
  char line[160];
  int length = std::snprintf(line, sizeof line, "End of run: player at (%.2f, %.2f, %.2f)",
                             static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z));
  const fps::WeaponInventory* inventory = world.find_first_of_type<fps::WeaponInventory>();
  const fps::WeaponState* weapon = inventory != nullptr ? inventory->current_weapon() : nullptr;
  // snprintf returns the length it wanted, not what fitted. Appending only below 160 keeps the
  // subtraction from wrapping: a length of 60 leaves 100 bytes, terminator included.
  if (weapon != nullptr && length > 0 && static_cast<std::size_t>(length) < sizeof line) {
    std::snprintf(line + length, sizeof line - static_cast<std::size_t>(length),
                  "; weapon %d: %d of %d in the clip, %d in reserve", weapon->number, weapon->bullets_left,
                  weapon->bullets_per_clip, weapon->ammo);
  }
  engine::Log::info(line);
}

}  // namespace hm::app_main
