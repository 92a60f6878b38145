#pragma once
// Old slot to new slot, for the objects and components of one clone. Filled while the copy is made,
// then sealed (sorted) once before the references are rewired: a flat table costs no allocation per
// entry, and a level's clone has hundreds of them.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/handle.h"

namespace hm::engine {

class RemapTable {
 public:
  void reserve(std::size_t objects, std::size_t components) {
    objects_.reserve(objects);
    components_.reserve(components);
  }
  void add_object(SlotId from, SlotId to) { objects_.emplace_back(from, to); }
  void add_component(SlotId from, SlotId to) { components_.emplace_back(from, to); }
  // Sorts both tables for look-ups; entries added later are not found until sealed again.
  void seal();

  // The copy's slot for `id`, or `id` itself when it is outside the copied subtree.
  SlotId object(SlotId id) const { return find(objects_, id); }
  SlotId component(SlotId id) const { return find(components_, id); }

 private:
  using Entries = std::vector<std::pair<SlotId, SlotId>>;
  static SlotId find(const Entries& entries, SlotId id);

  Entries objects_;
  Entries components_;
};

}  // namespace hm::engine
