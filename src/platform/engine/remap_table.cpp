#include "platform/engine/remap_table.h"

#include <algorithm>

namespace hm::engine {
namespace {

std::uint64_t key_of(SlotId id) {
  return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

}  // namespace

void RemapTable::seal() {
  const auto by_source = [](const auto& a, const auto& b) { return key_of(a.first) < key_of(b.first); };
  std::sort(objects_.begin(), objects_.end(), by_source);
  std::sort(components_.begin(), components_.end(), by_source);
}

SlotId RemapTable::find(const Entries& entries, SlotId id) {
  const std::uint64_t key = key_of(id);
  const auto it =
      std::lower_bound(entries.begin(), entries.end(), key,
                       [](const auto& entry, std::uint64_t k) { return key_of(entry.first) < k; });
  return it != entries.end() && it->first == id ? it->second : id;
}

}  // namespace hm::engine
