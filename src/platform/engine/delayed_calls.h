#pragma once
// Delayed calls of a component's own registered operations: once after a delay, or repeating with a
// period, in game time. They never fire while time stands still, and they are dropped when their
// component is gone.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/handle.h"

namespace hm::engine {

class Clock;
struct TypeInfo;

class DelayedCalls {
 public:
  explicit DelayedCalls(const Clock& clock) : clock_(clock) {}

  // `period_seconds` < 0 means once. A period of 0 repeats every frame.
  void schedule(SlotId owner, const TypeInfo& type, std::uint32_t operation, float delay_seconds,
                float period_seconds);
  void cancel(SlotId owner, std::string_view operation);
  void cancel_all(SlotId owner);
  bool is_pending(SlotId owner, std::string_view operation) const;
  void fire_due();  // frame step 6
  std::size_t count() const { return heap_.size(); }
  void reserve(std::size_t count) { heap_.reserve(count); }

 private:
  struct Entry {
    double due;
    std::uint64_t serial;  // keeps calls due at the same time in scheduling order
    std::uint64_t frame;   // scheduled in this frame; a call never fires in the frame it was made
    SlotId owner;
    const TypeInfo* type;
    std::uint32_t operation;
    float period;
    bool cancelled;
  };
  static bool later(const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due > b.due : a.serial > b.serial;
  }
  bool matches(const Entry& entry, SlotId owner, std::string_view operation) const;

  const Clock& clock_;
  std::vector<Entry> heap_;
  std::uint64_t next_serial_ = 0;
};

}  // namespace hm::engine
