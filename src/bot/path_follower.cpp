#include "bot/path_follower.h"

#include <cmath>

#include "platform/engine/world.h"
#include "platform/navigation/nav_area.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/navigation_system.h"

namespace hm::bot {
namespace {

constexpr engine::Vec3 kSearchBox{2.0f, 4.0f, 2.0f};  // metres around a point to find the mesh
constexpr float kCornerReached = 0.35f;               // metres: on to the next corner
constexpr float kNewGoal = 1.0f;                      // metres the goal moves before a plan at once
constexpr float kHeadway = 0.5f;                      // metres closer that count as headway

}  // namespace

float flat_distance(const engine::Vec3 a, const engine::Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

void PathFollower::reset() {
  path_.clear();
  planned_goal_.reset();
  planned_at_ = -1.0f;
}

bool PathFollower::plan(const engine::Vec3 feet, const engine::Vec3 goal) {
  path_.clear();
  const navigation::NavigationSystem& system = navigation::NavigationSystem::current();
  const auto start = system.nearest(feet, kSearchBox, navigation::kAllAreas);
  if (!start) return false;
  const navigation::NavMesh* mesh = system.find(start->mesh);
  return mesh != nullptr && mesh->find_path(start->point, goal, kSearchBox, navigation::kAllAreas, path_) &&
         !path_.empty();
}

PathFollower::Status PathFollower::update(const engine::World& world, const engine::Vec3 feet,
                                          const engine::Vec3 goal, const float arrival_distance) {
  const float now = world.clock().time();
  const float distance = flat_distance(feet, goal);
  const bool new_goal = !planned_goal_ || engine::distance(*planned_goal_, goal) > kNewGoal;
  if (new_goal) {
    best_distance_ = distance;
    headway_time_ = now;
  }
  if (distance <= arrival_distance && std::fabs(feet.y - goal.y) < 2.5f) return Status::arrived;
  if (distance < best_distance_ - kHeadway) {
    best_distance_ = distance;
    headway_time_ = now;
  }
  if (now - headway_time_ > kStuckSeconds) return Status::stuck;

  if (new_goal || planned_at_ < 0.0f || now - planned_at_ >= kReplanSeconds) {
    planned_goal_ = goal;
    planned_at_ = now;
    if (!plan(feet, goal)) return Status::no_path;
  }
  if (path_.empty()) return Status::no_path;
  // The first corner not yet reached; the path's own start is where the feet stand.
  std::size_t corner = 0;
  while (corner + 1 < path_.corner_count && flat_distance(feet, path_.corners[corner]) < kCornerReached)
    ++corner;
  next_ = path_.corners[corner];
  if (path_.partial && corner + 1 == path_.corner_count && flat_distance(feet, next_) < kCornerReached) {
    // As near as the mesh goes: the goal stands off the mesh (a trigger on a wall, a pickup on a box).
    return distance <= arrival_distance + 1.5f ? Status::arrived : Status::no_path;
  }
  return Status::walking;
}

}  // namespace hm::bot
