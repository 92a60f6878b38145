#pragma once
// A platform module that takes part in the frame loop (input, physics, GUI, rendering, persistence)
// implements this interface and is added to the World. Each hook runs at its place in the frame order.

namespace hm::engine {

class World;

class WorldSystem {
 public:
  WorldSystem() = default;
  WorldSystem(const WorldSystem&) = delete;
  WorldSystem& operator=(const WorldSystem&) = delete;
  virtual ~WorldSystem() = default;

  virtual void poll_input(World& /*world*/) {}  // step 1
  virtual void physics_step(World& /*world*/, float /*step_seconds*/) {
  }                                                   // step 4, after the physics-step callbacks
  virtual void deliver_contacts(World& /*world*/) {}  // step 4, after each world step
  virtual void gui_pass(World& /*world*/) {}          // step 8
  virtual void render(World& /*world*/) {}            // step 8, skipped headless
  virtual void end_of_frame(World& /*world*/) {}      // step 9, after destructions and scene loads
  virtual void shutdown(World& /*world*/) {}          // once, when the loop ends (flush, close)
};

}  // namespace hm::engine
