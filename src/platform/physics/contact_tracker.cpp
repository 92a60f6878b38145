#include "platform/physics/contact_tracker.h"

#include <algorithm>
#include <utility>

namespace hm::physics {
namespace {

bool slot_less(const engine::SlotId x, const engine::SlotId y) {
  return x.index != y.index ? x.index < y.index : x.generation < y.generation;
}

bool pair_less(const ContactPair& x, const ContactPair& y) {
  if (x.a != y.a) return slot_less(x.a, y.a);
  return slot_less(x.b, y.b);
}

bool same_pair(const ContactPair& x, const ContactPair& y) {
  return x.a == y.a && x.b == y.b;
}

// Room for the contacts of a busy level from the start, so that the first steps do not grow the lists.
constexpr std::size_t kInitialPairs = 512;

}  // namespace

ContactTracker::ContactTracker() {
  current_.reserve(kInitialPairs);
  previous_.reserve(kInitialPairs);
  events_.reserve(kInitialPairs);
}

void ContactTracker::add(ContactPair pair) {
  if (slot_less(pair.b, pair.a)) {
    std::swap(pair.a, pair.b);
    std::swap(pair.velocity_a, pair.velocity_b);
    pair.normal = -pair.normal;
  }
  current_.push_back(pair);
}

void ContactTracker::finish_step() {
  // Any one contact point of a pair describes it; std::sort needs no scratch memory.
  std::sort(current_.begin(), current_.end(), pair_less);
  current_.erase(std::unique(current_.begin(), current_.end(), same_pair), current_.end());
  events_.clear();
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < current_.size() || j < previous_.size()) {
    if (j == previous_.size() || (i < current_.size() && pair_less(current_[i], previous_[j]))) {
      events_.push_back({current_[i++], ContactPhase::enter});
    } else if (i == current_.size() || pair_less(previous_[j], current_[i])) {
      events_.push_back({previous_[j++], ContactPhase::exit});
    } else {
      if (current_[i].trigger) events_.push_back({current_[i], ContactPhase::stay});
      ++i;
      ++j;
    }
  }
  std::swap(previous_, current_);
  current_.clear();
  // Both lists take turns holding a step's pairs: grow them together so a busy step allocates once.
  current_.reserve(previous_.capacity());
}

void ContactTracker::remove_party(const engine::SlotId party, std::vector<ContactPair>& out) {
  auto involved = [party](const ContactPair& p) { return p.a == party || p.b == party; };
  for (const ContactPair& p : previous_) {
    if (involved(p)) out.push_back(p);
  }
  previous_.erase(std::remove_if(previous_.begin(), previous_.end(), involved), previous_.end());
}

void ContactTracker::remove_pair(const engine::SlotId a, const engine::SlotId b,
                                 std::vector<ContactPair>& out) {
  auto same = [a, b](const ContactPair& p) { return (p.a == a && p.b == b) || (p.a == b && p.b == a); };
  for (const ContactPair& p : previous_) {
    if (same(p)) out.push_back(p);
  }
  previous_.erase(std::remove_if(previous_.begin(), previous_.end(), same), previous_.end());
}

}  // namespace hm::physics
