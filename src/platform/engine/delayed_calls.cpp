/*
 * Runs component operations later in game time. Pending calls sit in one binary heap with the
 * earliest due on top, and equal times fall back to the serial number. Scheduling pushes an entry,
 * cancelling only marks it, and fire_due alone takes entries out, once per pop, re-arming those
 * that repeat.
 */
#include "platform/engine/delayed_calls.h"

#include <algorithm>

#include "platform/engine/clock.h"
#include "platform/engine/component.h"
#include "platform/engine/registry.h"

namespace hm::engine {
namespace {
// Slack against rounding in added times: at time 2.0 a call due at 2.00000005 already fires.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

void DelayedCalls::schedule(SlotId owner, const TypeInfo& type, std::uint32_t operation, float delay_seconds,
                            float period_seconds) {
  const double delay = std::max(0.0, static_cast<double>(delay_seconds));
  heap_.push_back(Entry{clock_.time_precise() + delay, next_serial_++, clock_.frame(), owner, &type,
                        operation, period_seconds, false});
  std::push_heap(heap_.begin(), heap_.end(), later);
}

bool DelayedCalls::matches(const Entry& entry, SlotId owner, std::string_view operation) const {
  return !entry.cancelled && entry.owner == owner &&
         entry.type->operations[entry.operation].name == operation;
}

void DelayedCalls::cancel(SlotId owner, std::string_view operation) {
  for (Entry& entry : heap_) {
    // Marking leaves due time and serial alone, so the heap order holds; the entry still counts in
    // count() until it is popped.
    if (matches(entry, owner, operation)) entry.cancelled = true;
  }
}

void DelayedCalls::cancel_all(SlotId owner) {
  for (Entry& entry : heap_) {
    if (entry.owner == owner) entry.cancelled = true;
  }
}

bool DelayedCalls::is_pending(SlotId owner, std::string_view operation) const {
  return std::any_of(heap_.begin(), heap_.end(),
                     [&](const Entry& entry) { return matches(entry, owner, operation); });
}

void DelayedCalls::fire_due() {
  if (clock_.delta_time() <= 0.0f) return;  // time stands still
  const double now = clock_.time_precise() + kTimeEpsilon;
  const std::uint64_t frame = clock_.frame();
  while (!heap_.empty()) {
    const Entry& top = heap_.front();
    // The frame test also ends the loop once a re-armed call with period 0 is back on top; without
    // it that call would fire forever.
    if (top.due > now || top.frame >= frame) break;
    std::pop_heap(heap_.begin(), heap_.end(), later);
    Entry entry = heap_.back();
    heap_.pop_back();
    if (entry.cancelled) continue;
    Component* component = resolve_component(entry.owner);
    if (component == nullptr || component->destroyed_pending()) continue;
    if (entry.period >= 0.0f) {
      // Re-armed before the call so that the operation may cancel itself.
      Entry next = entry;
      // Late frames do not pile up calls: with period 0.5 and due 1.0, firing at 1.02 gives 1.5,
      // but firing at 3.0 gives 3.0.
      next.due = std::max(entry.due + static_cast<double>(entry.period), clock_.time_precise());
      next.serial = next_serial_++;
      next.frame = frame;
      heap_.push_back(next);
      std::push_heap(heap_.begin(), heap_.end(), later);
    }
    entry.type->operations[entry.operation].invoke(component, Value{});
  }
}

}  // namespace hm::engine
