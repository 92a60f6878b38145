#pragma once
// A character that walks the navigation mesh. Given a destination it plans a path around obstacles and,
// every frame, moves its object's transform along it: speeding up and braking at `acceleration`,
// turning at `angular_speed`, halting `stopping_distance` short of the end. The stop flag holds it in
// place without forgetting the path. Movement reads only game time, so runs repeat exactly.

#include <cstddef>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/navigation/nav_area.h"
#include "platform/navigation/nav_path.h"
#include "platform/navigation/nav_point.h"
#include "platform/navigation/navigation_system.h"

namespace hm::navigation {

class NavMesh;

class NavMeshAgent : public engine::Component {
 public:
  // How far from the mesh (metres, horizontally and vertically) an agent may stand and still be placed
  // on it, and a destination may lie and still be reached.
  static constexpr engine::Vec3 kPlacementReach{2.0f, 4.0f, 2.0f};

  float speed = 3.5f;              // full walking pace, metres per second
  float angular_speed = 120.0f;    // turning towards the way ahead, degrees per second
  float acceleration = 8.0f;       // speeding up and braking, metres per second squared; 0: at once
  float stopping_distance = 0.0f;  // halts this far short of the destination, metres
  bool auto_braking = true;        // slows down before the destination instead of halting at full pace
  int area_mask = kAllAreas;       // areas the agent may walk on

  void on_enable() override;
  void update() override;
  void on_disable() override;

  // Plans a path to `target` (world metres). False when the agent is not on a mesh or no path leads
  // towards the target; a path that only gets near it counts (see path_partial()).
  bool set_destination(engine::Vec3 target);
  engine::Vec3 destination() const { return destination_; }
  // Moves the agent onto the mesh point nearest `position` at once, forgetting its path.
  bool warp(engine::Vec3 position);
  void reset_path();

  bool is_stopped() const { return stopped_; }
  void set_is_stopped(bool stopped);
  bool is_on_nav_mesh() const;
  bool has_path() const { return !path_.empty(); }
  bool path_partial() const { return path_.partial; }
  // Metres still to walk along the path; 0 without a path.
  float remaining_distance() const;
  engine::Vec3 velocity() const { return velocity_; }  // metres per second, last frame

 private:
  const NavMesh* current_mesh() const;
  bool place(engine::Vec3 near);
  bool plan(const NavMesh& mesh);
  void walk(const NavMesh& mesh, float seconds);
  void turn_towards(engine::Vec3 direction, float seconds);
  void write_transform();
  // The world's navigation system, looked up once found: agents ask for it every frame, and a world
  // keeps its systems until after its objects are gone.
  const NavigationSystem* navigation() const;

  // A copy of the agent looks the system up again: it may stand in another world.
  struct SystemLink {
    const NavigationSystem* system = nullptr;
    SystemLink() = default;
    SystemLink(const SystemLink&) {}
    SystemLink& operator=(const SystemLink&) {
      system = nullptr;
      return *this;
    }
  };
  mutable SystemLink navigation_;
  NavMeshId mesh_;
  NavPoint location_;
  engine::Vec3 written_position_;  // where this agent last put its transform, world metres
  engine::Vec3 destination_;
  bool has_destination_ = false;
  NavPath path_;
  std::size_t next_corner_ = 0;
  float current_speed_ = 0.0f;  // metres per second
  engine::Vec3 velocity_;
  bool stopped_ = false;
  bool warned_off_mesh_ = false;
};

}  // namespace hm::navigation
