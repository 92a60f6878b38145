#pragma once
// Counts the instructions the processor retires in user space between start() and stop(), through
// Linux perf events. Where the counter cannot be opened (no perf events, a virtual machine without
// counters, a strict perf_event_paranoid), report() records nothing and the benchmark's
// instruction figure comes from a callgrind run instead.

#include <benchmark/benchmark.h>

#include <cstdint>

#if defined(__linux__)
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace hm::bench {

class InstructionCounter {
 public:
  InstructionCounter() {
#if defined(__linux__)
    perf_event_attr attr{};
    attr.type = PERF_TYPE_HARDWARE;
    attr.size = sizeof(attr);
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.disabled = 1;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    fd_ = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
#endif
  }
  InstructionCounter(const InstructionCounter&) = delete;
  InstructionCounter& operator=(const InstructionCounter&) = delete;
  ~InstructionCounter() {
#if defined(__linux__)
    if (fd_ >= 0) close(fd_);
#endif
  }

  bool available() const {
    return fd_ >= 0;
  }

  void start() {
#if defined(__linux__)
    if (fd_ >= 0) ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0);
#endif
  }

  void stop() {
#if defined(__linux__)
    if (fd_ >= 0) ioctl(fd_, PERF_EVENT_IOC_DISABLE, 0);
#endif
  }

  // Records "instructions" per measured span, when the counter could be read.
  void report(benchmark::State& state, std::int64_t spans) const {
#if defined(__linux__)
    std::uint64_t total = 0;
    if (fd_ < 0 || spans <= 0 || read(fd_, &total, sizeof(total)) != static_cast<ssize_t>(sizeof(total)))
      return;
    state.counters["instructions"] = static_cast<double>(total) / static_cast<double>(spans);
#else
    (void)state;
    (void)spans;
#endif
  }

 private:
  int fd_ = -1;
};

}  // namespace hm::bench
