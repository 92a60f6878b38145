/*
 * Maps each source slot to its copy by open addressing with linear probing, in an array whose size
 * stays a power of two so that a mask can wrap the index.
 */
#include "platform/engine/remap_table.h"

namespace hm::engine {

std::size_t RemapTable::Table::home(SlotId id) const {
  const std::uint64_t key = (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (entries_.size() - 1);
}

void RemapTable::Table::grow() {
  std::vector<std::pair<SlotId, SlotId>> old = std::move(entries_);
  entries_.assign(old.empty() ? 64 : old.size() * 2, {});
  used_ = 0;
  // An entry's home depends on the table size, so each one is placed anew.
  for (const auto& [from, to] : old) {
    if (!from.is_null()) add(from, to);
  }
}

void RemapTable::Table::add(SlotId from, SlotId to) {
  if (from.is_null()) return;
  // At most half the entries are used, so every probe ends at a free one: 32 fit in 64, and the
  // 33rd grows the table to 128.
  if ((used_ + 1) * 2 > entries_.size()) grow();
  for (std::size_t i = home(from);; i = (i + 1) & (entries_.size() - 1)) {
    auto& entry = entries_[i];
    if (entry.first.is_null()) {
      entry = {from, to};
      ++used_;
      return;
    }
    if (entry.first == from) {
      entry.second = to;
      return;
    }
  }
}

SlotId RemapTable::Table::find(SlotId id) const {
  if (id.is_null() || entries_.empty()) return id;
  for (std::size_t i = home(id);; i = (i + 1) & (entries_.size() - 1)) {
    const auto& entry = entries_[i];
    if (entry.first.is_null()) return id;
    if (entry.first == id) return entry.second;
  }
}

}  // namespace hm::engine
