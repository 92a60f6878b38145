#pragma once
// A process-unique number for a piece of drawable data (a mesh, a texture). The GPU renderer keys
// its uploaded copies by it, so data freed and replaced at the same address is never mistaken for
// the old. A copy, or data assigned over, gets a new number: its content may differ.

#include <atomic>
#include <cstdint>

namespace hm::render {

class ResourceSerial {
 public:
  ResourceSerial() : value_(next()) {}
  ResourceSerial(const ResourceSerial&) : value_(next()) {}
  ResourceSerial& operator=(const ResourceSerial&) {
    value_ = next();
    return *this;
  }
  std::uint64_t value() const { return value_; }

 private:
  static std::uint64_t next() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
  }
  std::uint64_t value_;
};

}  // namespace hm::render
