#pragma once
// Turns the pairs that touch after each physics step into enter, stay and exit events by comparing
// them with the pairs of the step before. Pairs are named by the two colliders' component slots, so
// a collider that leaves and comes back is a new contact. Storage is kept between steps: a steady
// scene allocates nothing here.

#include <cstdint>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace hm::physics {

struct ContactPair {
  engine::SlotId a;  // after add(): the smaller slot of the two
  engine::SlotId b;
  bool trigger = false;
  engine::Vec3 point;       // world units
  engine::Vec3 normal;      // unit, pointing from b towards a
  engine::Vec3 velocity_a;  // units per second, before the step
  engine::Vec3 velocity_b;
};

enum class ContactPhase : std::uint8_t { enter, stay, exit };

struct ContactEvent {
  ContactPair pair;
  ContactPhase phase = ContactPhase::enter;
};

class ContactTracker {
 public:
  ContactTracker();
  void begin_step() { current_.clear(); }
  void add(ContactPair pair);
  // Compares this step's pairs with the last step's and fills events(); this step's become the last.
  void finish_step();
  const std::vector<ContactEvent>& events() const { return events_; }
  // Drops every pair that involves `party`, appending them to `out`: they end now, not at a step.
  void remove_party(engine::SlotId party, std::vector<ContactPair>& out);
  // Drops the pair of `a` and `b`, appending it to `out` when it was touching.
  void remove_pair(engine::SlotId a, engine::SlotId b, std::vector<ContactPair>& out);

 private:
  std::vector<ContactPair> current_;
  std::vector<ContactPair> previous_;
  std::vector<ContactEvent> events_;
};

}  // namespace hm::physics
