/*
 * Keeps one process-wide reachability value that can be read, forced and reset; it starts as the
 * local network, which counts as reachable.
 */
#include "platform/net/reachability.h"

namespace hm::net {
namespace {

Reachability& state() {
  static Reachability reachability = Reachability::via_local_network;
  return reachability;
}

}  // namespace

Reachability internet_reachability() {
  return state();
}

void set_internet_reachability(const Reachability reachability) {
  state() = reachability;
}

void reset_reachability() {
  state() = Reachability::via_local_network;
}

}  // namespace hm::net
