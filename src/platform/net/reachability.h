#pragma once
// Whether the device can reach the internet. A phone asks its operating system; a desktop has no
// cheap, honest answer (a network interface says nothing about the internet behind it), so it
// reports the local network as the way out and lets the download itself find out. Runs that must
// stay off the network (`--offline`, tests, scenarios) force it off; downloads then fail at once.

#include <cstdint>

namespace hm::net {

enum class Reachability : std::uint8_t {
  not_reachable,      // no way out: downloads are refused
  via_carrier_data,   // a phone's mobile data
  via_local_network,  // wi-fi or a wired network (the desktop's answer)
};

Reachability internet_reachability();
inline bool internet_reachable() {
  return internet_reachability() != Reachability::not_reachable;
}
// Forces the answer (command line, tests); back to the desktop's answer with reset_reachability().
void set_internet_reachability(Reachability reachability);
void reset_reachability();

}  // namespace hm::net
