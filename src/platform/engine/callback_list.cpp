/*
 * Adds and removes components by an index the caller stores, where a negative index means not in
 * the list.
 */
#include "platform/engine/callback_list.h"

namespace hm::engine {

void CallbackList::add(Component* component, std::int32_t& index) {
  if (index >= 0) return;
  index = static_cast<std::int32_t>(items_.size());
  items_.push_back(component);
}

void CallbackList::remove(std::int32_t& index) {
  if (index < 0) return;
  items_[static_cast<std::size_t>(index)] = nullptr;
  index = -1;
  ++holes_;
}

}  // namespace hm::engine
