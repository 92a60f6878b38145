#pragma once
// One per-frame callback list (every frame, after frame, physics step, GUI). Removal leaves a hole
// that is closed at the end of the frame, so removing during iteration is safe and iteration stays
// a plain loop over pointers.

#include <cstdint>
#include <vector>

namespace hm::engine {

class Component;

class CallbackList {
 public:
  void add(Component* component, std::int32_t& index);
  void remove(std::int32_t& index);
  // Closes the holes; `index_of` gives each component's stored index for this list.
  template <class IndexOf>
  void compact(IndexOf index_of) {
    if (holes_ == 0) return;
    std::size_t out = 0;
    for (Component* c : items_) {
      if (c == nullptr) continue;
      items_[out] = c;
      index_of(*c) = static_cast<std::int32_t>(out);
      ++out;
    }
    items_.resize(out);
    holes_ = 0;
  }
  // Calls `fn` on every component present when the loop started; ones added during it wait.
  template <class Fn>
  void for_each(Fn fn) {
    const std::size_t count = items_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (Component* c = items_[i]) fn(*c);
    }
  }
  std::size_t size() const { return items_.size() - holes_; }

 private:
  std::vector<Component*> items_;
  std::size_t holes_ = 0;
};

}  // namespace hm::engine
