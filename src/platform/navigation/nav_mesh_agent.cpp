/*
 * Walks an object along a navigation mesh, one step per frame. place ties the agent to a mesh and
 * sets location_, plan fills path_ from there to destination_, and update lets walk advance
 * location_ along the corners before write_transform copies it to the object. location_ leads and
 * the transform follows, except when something else moves the object: update then places the agent
 * anew and plans again.
 */
#include "platform/navigation/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/navigation/nav_mesh.h"

namespace hm::navigation {

namespace {

constexpr float kCornerReached = 1e-3f;  // metres
constexpr float kMovedOutside = 1e-3f;   // metres; a larger change of the transform is a teleport

bool finite(engine::Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void NavMeshAgent::on_enable() {
  // The result can be ignored: while the agent has no mesh, update tries again each frame.
  place(transform().position());
}

void NavMeshAgent::on_disable() {
  mesh_ = {};
  reset_path();
  has_destination_ = false;
}

void NavMeshAgent::update() {
  const NavMesh* mesh = current_mesh();
  // Measured against the position last written, so the agent's own steps do not count as a
  // teleport.
  if (mesh != nullptr && engine::distance(transform().position(), written_position_) > kMovedOutside) {
    mesh = nullptr;  // something else moved the object: stand where it was put
  }
  if (mesh == nullptr) {
    if (!place(transform().position())) return;
    mesh = current_mesh();
    if (has_destination_) plan(*mesh);
  }
  const float seconds = world().clock().delta_time();
  // Speed drops to zero but the path stays, so a released agent accelerates from rest. Ruling out
  // zero seconds also protects the division by seconds in walk.
  if (stopped_ || path_.empty() || seconds <= 0.0f) {
    velocity_ = {};
    current_speed_ = 0.0f;
    return;
  }
  walk(*mesh, seconds);
}

bool NavMeshAgent::set_destination(engine::Vec3 target) {
  if (!finite(target)) {
    engine::Log::error("NavMeshAgent on \"" + game_object().name() +
                       "\": the destination is not a finite point");
    return false;
  }
  const NavMesh* mesh = current_mesh();
  if (mesh == nullptr && place(transform().position())) mesh = current_mesh();
  if (mesh == nullptr) {
    // Warns once; place clears the flag when it succeeds, so losing the mesh later can warn again.
    if (!warned_off_mesh_) {
      engine::Log::warning("NavMeshAgent on \"" + game_object().name() +
                           "\" is not on a navigation mesh; it cannot go to a destination");
      warned_off_mesh_ = true;
    }
    return false;
  }
  // Stored before planning, so even after a failed plan update tries this destination again when
  // it next places the agent.
  destination_ = target;
  has_destination_ = true;
  return plan(*mesh);
}

bool NavMeshAgent::warp(engine::Vec3 position) {
  reset_path();
  has_destination_ = false;
  return place(position);
}

void NavMeshAgent::reset_path() {
  // has_destination_ is left alone here; warp and on_disable clear it themselves.
  path_.clear();
  next_corner_ = 0;
  current_speed_ = 0.0f;
  velocity_ = {};
}

void NavMeshAgent::set_is_stopped(bool stopped) {
  stopped_ = stopped;
}

bool NavMeshAgent::is_on_nav_mesh() const {
  return is_active_and_enabled() && current_mesh() != nullptr;
}

float NavMeshAgent::remaining_distance() const {
  if (path_.empty()) return 0.0f;
  float total = 0.0f;
  engine::Vec3 from = location_.position;
  // Starts at the agent, not at a corner: from (0, 0, 0) with (3, 0, 0) and (3, 0, 4) ahead the
  // sum is 3 + 4 = 7 m.
  for (std::size_t i = next_corner_; i < path_.corner_count; ++i) {
    total += engine::distance(from, path_.corners[i]);
    from = path_.corners[i];
  }
  return total;
}

const NavigationSystem* NavMeshAgent::navigation() const {
  if (navigation_.system == nullptr) navigation_.system = &NavigationSystem::current();
  return navigation_.system;
}

const NavMesh* NavMeshAgent::current_mesh() const {
  if (mesh_.is_null()) return nullptr;
  const NavigationSystem* system = navigation();
  return system != nullptr ? system->find(mesh_) : nullptr;
}

bool NavMeshAgent::place(engine::Vec3 near) {
  // Cleared first, so a failed placement leaves the agent off the mesh with its transform
  // untouched.
  mesh_ = {};
  const NavigationSystem* system = navigation();
  if (system == nullptr || !finite(near)) return false;
  const std::optional<NavPlacement> placement = system->nearest(near, kPlacementReach, area_mask);
  if (!placement) return false;
  mesh_ = placement->mesh;
  location_ = placement->point;
  warned_off_mesh_ = false;
  write_transform();
  return true;
}

bool NavMeshAgent::plan(const NavMesh& mesh) {
  next_corner_ = 0;
  if (!mesh.find_path(location_, destination_, kPlacementReach, area_mask, path_)) {
    path_.clear();
    return false;
  }
  next_corner_ = 1;  // the first corner is where the agent stands
  return true;
}

void NavMeshAgent::walk(const NavMesh& mesh, float seconds) {
  // The end of a truncated path is a waypoint, not the place to halt at.
  const bool ends_here = !path_.truncated;
  const float to_go = remaining_distance() - (ends_here ? stopping_distance : 0.0f);
  if (ends_here && to_go <= 0.0f) {
    velocity_ = {};
    current_speed_ = 0.0f;
    return;
  }
  float wanted = speed;
  // The speed from which `acceleration` stops the agent in to_go metres: at 8 m/s² and 0.5 m it is
  // about 2.8 m/s, so from 3.5 m/s braking starts about 0.77 m out.
  if (ends_here && auto_braking && acceleration > 0.0f)
    wanted = std::min(wanted, std::sqrt(2.0f * acceleration * to_go));
  current_speed_ = acceleration > 0.0f
                       ? current_speed_ + std::clamp(wanted - current_speed_, -acceleration * seconds,
                                                     acceleration * seconds)
                       : wanted;
  float step = current_speed_ * seconds;
  if (ends_here) step = std::min(step, to_go);

  const engine::Vec3 start = location_.position;
  // One step can pass several corners: with 0.07 m to walk and a corner 0.03 m ahead, 0.04 m is
  // left for the next stretch.
  while (step > 0.0f && next_corner_ < path_.corner_count) {
    const engine::Vec3 corner = path_.corners[next_corner_];
    const float to_corner = engine::distance(location_.position, corner);
    // The tolerance also makes a corner at zero distance count as reached, which keeps the
    // division by to_corner below away from zero.
    const bool reaches_corner = to_corner <= step + kCornerReached;
    const engine::Vec3 target =
        reaches_corner ? corner : location_.position + (corner - location_.position) * (step / to_corner);
    const std::optional<NavPoint> moved = mesh.move_along_surface(location_, target, area_mask);
    if (!moved) break;
    step -= engine::distance(location_.position, moved->position);
    location_ = *moved;
    if (!reaches_corner) break;
    ++next_corner_;
  }
  // The stored corners are used up but the way goes on, so the next stretch is planned from here.
  if (next_corner_ >= path_.corner_count && path_.truncated) plan(mesh);

  const engine::Vec3 moved_by = location_.position - start;
  velocity_ = moved_by / seconds;
  turn_towards({moved_by.x, 0.0f, moved_by.z}, seconds);
  write_transform();
}

void NavMeshAgent::turn_towards(engine::Vec3 direction, float seconds) {
  // Hardly any horizontal movement gives no usable heading, so the agent keeps facing as it did.
  if (direction.length_squared() < 1e-10f) return;
  engine::Transform& placement = transform();
  const engine::Quat current = placement.rotation();
  const engine::Quat wanted = engine::Quat::look_rotation(direction);
  const float angle = engine::angle_between(current, wanted);
  const float turn = angular_speed * seconds;
  // At 120 degrees per second a 0.02 s frame allows 2.4 degrees; with 90 to turn, the slerp
  // fraction is about 0.027.
  placement.set_rotation(angle <= turn ? wanted : engine::slerp(current, wanted, turn / angle));
}

void NavMeshAgent::write_transform() {
  transform().set_position(location_.position);
  // Read back rather than copied from location_, so update compares like with like.
  written_position_ = transform().position();
}

}  // namespace hm::navigation
