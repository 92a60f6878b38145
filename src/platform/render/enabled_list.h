#pragma once
// The enabled components of one type, kept by the components themselves from their enable and
// disable callbacks, so the renderer walks them each frame without searching or allocating.
// The World runs the disable callback before any destruction, so no entry outlives its component.

#include <cstddef>
#include <vector>

namespace hm::render {

template <class T>
class EnabledList {
 public:
  // Adds `item` and remembers its place in `slot`; `slot` is -1 while not listed.
  void add(T& item, std::ptrdiff_t& slot) {
    if (slot >= 0) return;
    slot = static_cast<std::ptrdiff_t>(items_.size());
    items_.push_back(&item);
    slots_.push_back(&slot);
  }
  // Removes `item` in constant time; the last entry takes its place.
  void remove(std::ptrdiff_t& slot) {
    if (slot < 0) return;
    const auto index = static_cast<std::size_t>(slot);
    items_[index] = items_.back();
    slots_[index] = slots_.back();
    *slots_[index] = slot;
    items_.pop_back();
    slots_.pop_back();
    slot = -1;
  }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
  std::vector<std::ptrdiff_t*> slots_;
};

}  // namespace hm::render
