#pragma once
// Old slot to new slot, for the objects and components of one clone.

#include <unordered_map>

#include "platform/engine/handle.h"

namespace hm::engine {

struct RemapTable {
  std::unordered_map<SlotId, SlotId> objects;
  std::unordered_map<SlotId, SlotId> components;

  SlotId object(SlotId id) const {
    auto it = objects.find(id);
    return it == objects.end() ? id : it->second;
  }
  SlotId component(SlotId id) const {
    auto it = components.find(id);
    return it == components.end() ? id : it->second;
  }
};

}  // namespace hm::engine
