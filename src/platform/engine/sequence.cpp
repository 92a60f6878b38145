/*
 * Defines what happens when a sequence throws, is moved or destroyed, or suspends at a wait. Each
 * await_suspend resets the awaiting promise's SequenceWait and fills in the kind, the current
 * frame and whatever value that kind needs; the scheduler reads this record to decide when to
 * resume. All of them rely on a current World.
 */
#include "platform/engine/sequence.h"

#include <exception>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace hm::engine {

// Once this returns, the coroutine goes to its final suspend point, so the scheduler finds it done
// and retires it like one that returned.
void Sequence::promise_type::unhandled_exception() {
  // A sequence that throws ends there; the frame loop goes on.
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::error(std::string("Sequence ended by an exception: ") + e.what());
  } catch (...) {
    Log::error("Sequence ended by an exception");
  }
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    // The frame held so far has no other owner, so it is destroyed before the handle is replaced.
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

bool Sequence::await_suspend(Handle awaiting) {
  World& world = World::current();
  // The child runs to its first wait inside this call, under the owner of the awaiting sequence.
  const SequenceId child = world.sequences().start(std::move(*this), awaiting.promise().owner);
  if (child == 0) return false;  // finished at once: carry on without suspending
  SequenceWait& wait = awaiting.promise().wait;
  wait = SequenceWait{};
  wait.kind = WaitKind::sequence;
  wait.frame = world.clock().frame();
  wait.sequence = child;
  return true;
}

void WaitGameSeconds::await_suspend(Sequence::Handle handle) const {
  const Clock& clock = World::current().clock();
  SequenceWait& wait = handle.promise().wait;
  wait = SequenceWait{};
  wait.kind = WaitKind::game_seconds;
  wait.frame = clock.frame();
  // At clock time 10.0, a wait of 2 seconds gives a target of 12.0.
  wait.target = clock.time_precise() + static_cast<double>(seconds);
}

void WaitRealSeconds::await_suspend(Sequence::Handle handle) const {
  const Clock& clock = World::current().clock();
  SequenceWait& wait = handle.promise().wait;
  wait = SequenceWait{};
  wait.kind = WaitKind::real_seconds;
  wait.frame = clock.frame();
  wait.target = clock.unscaled_time_precise() + static_cast<double>(seconds);
}

void WaitFrame::await_suspend(Sequence::Handle handle) const {
  SequenceWait& wait = handle.promise().wait;
  wait = SequenceWait{};
  wait.kind = WaitKind::frame;
  wait.frame = World::current().clock().frame();
}

void WaitUntil::await_suspend(Sequence::Handle handle) {
  SequenceWait& wait = handle.promise().wait;
  wait = SequenceWait{};
  wait.kind = WaitKind::condition;
  wait.frame = World::current().clock().frame();
  // Moved into the promise, where the scheduler calls it on later frames.
  wait.condition = std::move(condition);
}

void WaitAsync::await_suspend(Sequence::Handle handle) const {
  SequenceWait& wait = handle.promise().wait;
  wait = SequenceWait{};
  wait.kind = WaitKind::async;
  wait.frame = World::current().clock().frame();
  wait.operation = operation;
}

}  // namespace hm::engine
