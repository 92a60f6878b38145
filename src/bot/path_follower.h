#pragma once
// Walking to a place along the navigation mesh: plans a path of corners, steers through them, plans
// again now and then (the goal and the way may change), and notices when it makes no headway.

#include <cstdint>
#include <optional>

#include "platform/engine/math.h"
#include "platform/navigation/nav_path.h"

namespace hm::engine {
class World;
}

namespace hm::bot {

class PathFollower {
 public:
  enum class Status : std::uint8_t {
    walking,  // next_point() is where to head now
    arrived,  // within the arrival distance of the goal
    no_path,  // the player or the goal is off every mesh, or no path joins them
    stuck,    // no headway for kStuckSeconds of game time
  };

  // Heads for `goal` (metres); a new goal far from the last one plans at once.
  Status update(const engine::World& world, engine::Vec3 feet, engine::Vec3 goal, float arrival_distance);
  engine::Vec3 next_point() const { return next_; }
  void reset();

  static constexpr float kStuckSeconds = 6.0f;   // game seconds without getting closer than before
  static constexpr float kReplanSeconds = 0.5f;  // game seconds between plans

 private:
  bool plan(engine::Vec3 feet, engine::Vec3 goal);

  navigation::NavPath path_;
  std::optional<engine::Vec3> planned_goal_;
  float planned_at_ = -1.0f;    // game time of the last plan
  float best_distance_ = 0.0f;  // closest to the goal since the last headway, metres
  float headway_time_ = 0.0f;   // game time of the last headway
  engine::Vec3 next_;
};

// Distance on the ground plane, metres.
float flat_distance(engine::Vec3 a, engine::Vec3 b);

}  // namespace hm::bot
