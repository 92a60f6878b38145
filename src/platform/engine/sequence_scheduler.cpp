/*
 * Keeps started coroutines in a vector ordered by id, resumes those whose wait is over and
 * destroys their frames when they finish or are stopped. Sequences can start or stop others while
 * they run, so a stop of a running entry only marks it, and run() retires it after it suspends.
 * Retired entries stay in place with an empty handle until compact() finds nothing running. Each
 * owner's sequence_count_ rises in start() and falls in retire().
 */
#include "platform/engine/sequence_scheduler.h"

#include <algorithm>

#include "platform/engine/clock.h"
#include "platform/engine/component.h"

namespace hm::engine {
namespace {
// Tolerance in seconds for rounding in the clock sums: a target of 2.0 counts as reached at
// 1.99999995.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

SequenceScheduler::~SequenceScheduler() {
  stop_all();
}

// The entry is added before the first run, so the sequence can already be found and stopped while
// it executes. A sequence stopped during that run gives 0, just like one that finished.
SequenceId SequenceScheduler::start(Sequence sequence, SlotId owner) {
  Sequence::Handle handle = sequence.release();
  if (!handle) return 0;
  handle.promise().owner = owner;
  const SequenceId id = next_id_++;
  entries_.push_back(Entry{handle, owner, id, false, false});
  if (Component* component = resolve_component(owner)) ++component->sequence_count_;
  run(entries_.size() - 1);
  return is_running(id) ? id : 0;
}

bool SequenceScheduler::ready(const Entry& entry) const {
  const SequenceWait& wait = entry.handle.promise().wait;
  const bool later_frame = clock_.frame() > wait.frame;
  switch (wait.kind) {
    case WaitKind::none:
      return true;
    case WaitKind::game_seconds:
      return later_frame && clock_.time_precise() + kTimeEpsilon >= wait.target;
    case WaitKind::real_seconds:
      return later_frame && clock_.unscaled_time_precise() + kTimeEpsilon >= wait.target;
    case WaitKind::frame:
      return later_frame;
    case WaitKind::condition:
      // The frame test comes first, so the condition, already tried by await_ready, is not called
      // again in the same frame.
      return later_frame && wait.condition();
    case WaitKind::async:
      return wait.operation == nullptr || wait.operation->is_done();
    case WaitKind::sequence:
      // A child that was stopped counts as ended too, so the waiting sequence goes on.
      return !is_running(wait.sequence);
  }
  return true;
}

void SequenceScheduler::run(std::size_t index) {
  // Handle and id are copied because a sequence started during resume() can reallocate the vector.
  Sequence::Handle handle = entries_[index].handle;
  const SequenceId id = entries_[index].id;
  entries_[index].running = true;
  handle.promise().wait.kind = WaitKind::none;
  handle.resume();
  // The vector may have grown while the sequence ran; find the entry again by position or id.
  Entry* entry = (index < entries_.size() && entries_[index].id == id) ? &entries_[index] : find(id);
  if (entry == nullptr) return;
  entry->running = false;
  // The final suspend point keeps a finished frame alive, so it has to be destroyed here.
  if (entry->stopped || handle.done()) retire(*entry);
}

// Destroys the frame but leaves the entry in the vector, so the positions used by loops and run()
// stay valid. An entry already retired is left alone.
void SequenceScheduler::retire(Entry& entry) {
  if (!entry.handle) return;
  if (entry.running) {
    entry.stopped = true;  // destroyed once it suspends
    return;
  }
  entry.handle.destroy();
  entry.handle = {};
  entry.stopped = true;
  has_retired_ = true;
  if (Component* component = resolve_component(entry.owner)) {
    if (component->sequence_count_ > 0) --component->sequence_count_;
  }
}

void SequenceScheduler::resume_ready() {
  // Taken before the loop, so sequences started during this pass are not resumed in it.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    if (!entry.handle || entry.stopped || entry.running) continue;
    const Component* owner = resolve_component(entry.owner);
    if (owner == nullptr || owner->destroyed_pending()) {
      retire(entry);  // started from a destroy callback: its owner is gone
      continue;
    }
    // A child has a higher index than the sequence waiting for it. When the child ends in this
    // pass, the waiting one has already been checked and resumes in the next.
    if (ready(entry)) run(i);
  }
  compact();
}

void SequenceScheduler::compact() {
  if (!has_retired_) return;
  bool any_running = false;
  for (const Entry& entry : entries_) any_running = any_running || entry.running;
  if (any_running) return;  // called from inside a sequence; tidy up on the next frame
  // erase_if keeps the remaining order, which the binary search in find() needs.
  std::erase_if(entries_, [](const Entry& entry) { return !entry.handle; });
  has_retired_ = false;
}

void SequenceScheduler::stop(SequenceId id) {
  if (Entry* entry = find(id)) retire(*entry);
}

void SequenceScheduler::stop_owned_by(SlotId owner) {
  const Component* component = resolve_component(owner);
  // The count spares a scan for components without sequences. An owner that no longer resolves has
  // no count to read, so its entries are searched.
  if (component != nullptr && component->sequence_count_ == 0) return;
  for (Entry& entry : entries_) {
    if (entry.owner == owner && entry.handle && !entry.stopped) retire(entry);
  }
}

std::size_t SequenceScheduler::count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle && !e.stopped; }));
}

// Differs from the owner's sequence_count_ while a stopped sequence is still running: the field
// includes it until it is destroyed, this result does not.
std::uint32_t SequenceScheduler::count_owned_by(SlotId owner) const {
  return static_cast<std::uint32_t>(std::count_if(entries_.begin(), entries_.end(), [owner](const Entry& e) {
    return e.owner == owner && e.handle && !e.stopped;
  }));
}

// When called from inside a sequence, that one is only marked, and compact() leaves the vector
// alone until a later call.
void SequenceScheduler::stop_all() {
  for (Entry& entry : entries_) {
    if (entry.handle && !entry.stopped) retire(entry);
  }
  compact();
}

bool SequenceScheduler::is_running(SequenceId id) const {
  const Entry* entry = find(id);
  return entry != nullptr && entry->handle && !entry->stopped;
}

SequenceScheduler::Entry* SequenceScheduler::find(SequenceId id) {
  if (id == 0) return nullptr;
  // Ids grow with the vector's order, so a binary search finds an entry.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const Entry& e, SequenceId value) { return e.id < value; });
  // The search gives the first id not below the one asked for: with 3 and 5 left, a search for 4
  // lands on 5 and returns null.
  return (it != entries_.end() && it->id == id) ? &*it : nullptr;
}

const SequenceScheduler::Entry* SequenceScheduler::find(SequenceId id) const {
  return const_cast<SequenceScheduler*>(this)->find(id);
}

}  // namespace hm::engine
