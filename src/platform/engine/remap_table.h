#pragma once
// Old slot to new slot, for the objects and components of one clone: flat open-addressed tables, so
// that an entry costs no allocation of its own (a level's clone makes hundreds of them).

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/handle.h"

namespace hm::engine {

class RemapTable {
 public:
  void add_object(SlotId from, SlotId to) { objects_.add(from, to); }
  void add_component(SlotId from, SlotId to) { components_.add(from, to); }

  // The copy's slot for `id`, or `id` itself when it is outside the copied subtree.
  SlotId object(SlotId id) const { return objects_.find(id); }
  SlotId component(SlotId id) const { return components_.find(id); }

 private:
  class Table {
   public:
    void add(SlotId from, SlotId to);
    SlotId find(SlotId id) const;

   private:
    std::size_t home(SlotId id) const;
    void grow();

    std::vector<std::pair<SlotId, SlotId>> entries_;  // a null source marks a free entry
    std::size_t used_ = 0;
  };

  Table objects_;
  Table components_;
};

}  // namespace hm::engine
