#pragma once
// A list field whose copies share one block of items until one of them is changed: a clone copies a
// pointer instead of every item, and destroying it lets go of a pointer. For data that each copy of a
// template carries unchanged (an animator's clips and transitions). Changing a list goes through
// edit(), which first gives this list a block of its own when the block is shared.
//
// In scene data a SharedList<T> is written as a plain array of T.

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/field_codec.h"

namespace hm::engine {

template <class T>
class SharedList {
 public:
  SharedList() = default;
  SharedList(std::vector<T> items)  // NOLINT(google-explicit-constructor): a list converts freely
      : block_(items.empty() ? nullptr : std::make_shared<std::vector<T>>(std::move(items))) {}
  SharedList(std::initializer_list<T> items) : SharedList(std::vector<T>(items)) {}
  SharedList& operator=(std::initializer_list<T> items) { return *this = SharedList(items); }

  const std::vector<T>& items() const { return block_ ? *block_ : none(); }
  std::size_t size() const { return items().size(); }
  bool empty() const { return items().empty(); }
  const T& operator[](std::size_t index) const { return items()[index]; }
  typename std::vector<T>::const_iterator begin() const { return items().begin(); }
  typename std::vector<T>::const_iterator end() const { return items().end(); }

  // The items to change in place; copies made before keep the old items.
  std::vector<T>& edit() {
    if (!block_) {
      block_ = std::make_shared<std::vector<T>>();
    } else if (block_.use_count() > 1) {
      block_ = std::make_shared<std::vector<T>>(*block_);
    }
    return *block_;
  }

  // The block the items are in (null for an empty list that was never edited). Holding it keeps the
  // block alive, so two lists holding the same block hold the same items: a reader that worked
  // something out from the items can keep the block to know when its answer still stands.
  std::shared_ptr<const void> block() const { return block_; }

 private:
  static const std::vector<T>& none() {
    static const std::vector<T> empty;
    return empty;
  }

  std::shared_ptr<std::vector<T>> block_;
};

// An item type may say whether rewiring a clone's references would change an item; a list of such
// items then keeps sharing its block through a clone that changes none of them.
template <class T>
concept RemapAware = requires(const T& value, const RemapTable& table) {
  { FieldCodec<T>::changed_by_remap(value, table) } -> std::same_as<bool>;
};

template <class T>
struct FieldCodec<SharedList<T>> {
  static bool read(SharedList<T>& list, const Json& json, FieldReadContext& context) {
    std::vector<T> items;
    if (!FieldCodec<std::vector<T>>::read(items, json, context)) return false;
    list = SharedList<T>(std::move(items));
    return true;
  }
  static Json write(const SharedList<T>& list) { return FieldCodec<std::vector<T>>::write(list.items()); }
  static void remap(SharedList<T>& list, const RemapTable& table) {
    if constexpr (RemapAware<T>) {
      bool changes = false;
      for (const T& item : list) changes = changes || FieldCodec<T>::changed_by_remap(item, table);
      if (!changes) return;
    }
    if (!list.empty()) FieldCodec<std::vector<T>>::remap(list.edit(), table);
  }
};

}  // namespace hm::engine
