#pragma once
// Owns the running sequences and resumes those whose waits are over (frame step 6).

#include <cstdint>
#include <vector>

#include "platform/engine/sequence.h"

namespace hm::engine {

class Clock;

class SequenceScheduler {
 public:
  explicit SequenceScheduler(const Clock& clock) : clock_(clock) {}
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;
  ~SequenceScheduler();

  // Runs the sequence up to its first wait and keeps it if it has not finished. Returns its id
  // (0 when it finished at once or was empty).
  SequenceId start(Sequence sequence, SlotId owner);
  void resume_ready();               // once per frame
  void stop(SequenceId id);          // no-op for unknown ids
  void stop_owned_by(SlotId owner);  // every sequence of one component
  bool is_running(SequenceId id) const;
  std::size_t count() const;  // sequences still running
  std::uint32_t count_owned_by(SlotId owner) const;
  void stop_all();

 private:
  struct Entry {
    Sequence::Handle handle;
    SlotId owner;
    SequenceId id;
    bool running;  // inside resume(): destroying it now would be undefined
    bool stopped;
  };

  bool ready(const Entry& entry) const;
  void run(std::size_t index);  // resume one entry, then retire it if finished or stopped
  void retire(Entry& entry);
  void compact();
  Entry* find(SequenceId id);
  const Entry* find(SequenceId id) const;

  const Clock& clock_;
  std::vector<Entry> entries_;
  SequenceId next_id_ = 1;
  bool has_retired_ = false;
};

}  // namespace hm::engine
