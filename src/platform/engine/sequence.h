#pragma once
// Timed sequences: C++20 coroutines that a component starts and the World steps once per frame.
//
//   Sequence LevelController::LoadNextLevel() {
//     co_await wait_seconds(2.0f);   // seconds of game time, stretched by the time scale
//     ...
//   }
//   start_sequence(LoadNextLevel());
//
// A sequence runs at once up to its first wait. Waits: seconds of game time, seconds of real time,
// one frame, a condition, another sequence (started under the same owner), an async operation.
// It ends when it returns, when its owner is destroyed or its object deactivated, or on stop.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/engine/handle.h"

namespace hm::engine {

using SequenceId = std::uint64_t;  // 0: no sequence

// An operation that completes later (a download, a scene build); sequences can wait for it.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool is_done() const = 0;
};

enum class WaitKind : std::uint8_t { none, game_seconds, real_seconds, frame, condition, async, sequence };

struct SequenceWait {
  WaitKind kind = WaitKind::none;
  std::uint64_t frame = 0;  // the frame in which the wait began; no wait ends in that frame
  double target = 0.0;      // seconds on the game or real clock
  std::function<bool()> condition;
  const AsyncOperation* operation = nullptr;
  SequenceId sequence = 0;
};

class Sequence {
 public:
  struct promise_type {
    SequenceWait wait;
    SlotId owner;
    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle handle) : handle_(handle) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  // Hands the coroutine over to the scheduler.
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a sequence starts it under the awaiting sequence's owner and waits for its end.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle awaiting);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// Waits a number of seconds of game time. 0 or less waits for the next frame.
struct WaitGameSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const;
  void await_resume() const noexcept {}
};

// Waits a number of seconds of real (unscaled) time; runs on while the game is paused.
struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const;
  void await_resume() const noexcept {}
};

// Waits for the next frame.
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const;
  void await_resume() const noexcept {}
};

// Waits until a condition holds; checked at once, then once per frame.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Sequence::Handle handle);
  void await_resume() const noexcept {}
};

// Waits until an async operation is done. The operation must outlive the wait.
struct WaitAsync {
  const AsyncOperation* operation;
  bool await_ready() const { return operation == nullptr || operation->is_done(); }
  void await_suspend(Sequence::Handle handle) const;
  void await_resume() const noexcept {}
};

inline WaitGameSeconds wait_seconds(float seconds) {
  return {seconds};
}
inline WaitRealSeconds wait_real_seconds(float seconds) {
  return {seconds};
}
inline WaitFrame next_frame() {
  return {};
}
inline WaitUntil wait_until(std::function<bool()> condition) {
  return {std::move(condition)};
}
inline WaitAsync wait_for(const AsyncOperation& operation) {
  return {&operation};
}

}  // namespace hm::engine
