/*
 * Turns callbacks into "label:event" strings in one list that all Recorders share, so the position
 * of an entry gives its order across objects. The list outlives the components and nothing here
 * empties it, so a test that needs a fresh start clears journal() itself.
 */
#pragma once
// A component that writes every callback it receives into a shared journal, so that tests can
// check the order of callbacks across objects.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"

namespace hm::engine::testing {

class Recorder : public Component {
 public:
  // A static inside an inline member function is one object for the whole program, made on first
  // use, so the header needs no separate definition.
  static std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
  }
  static void register_type() {
    Registry::instance()
        .component<Recorder>("Recorder")
        .field("label", &Recorder::label)
        .field("target", &Recorder::target)
        .field("peer", &Recorder::peer)
        .operation("Ping", &Recorder::Ping)
        .operation("Count", &Recorder::Count)
        .operation("Say", &Recorder::Say);
  }

  std::string label;
  ObjectHandle target;
  Handle<Recorder> peer;
  int pings = 0;
  int total = 0;

  void awake() override { note("awake"); }
  void on_enable() override { note("enable"); }
  void start() override { note("start"); }
  void fixed_update() override { note("fixed"); }
  void update() override { note("update"); }
  void late_update() override { note("late"); }
  void on_disable() override { note("disable"); }
  void on_destroy() override { note("destroy"); }

  // Ping and Count change only their counters and leave the journal alone, unlike Say.
  void Ping() { ++pings; }
  void Count(int amount) { total += amount; }
  void Say(std::string text) { note("say " + text); }

 private:
  void note(const std::string& what) const { journal().push_back(label + ":" + what); }
};

// Journal entries of one kind only, e.g. every "x:update".
inline std::vector<std::string> entries_matching(const std::string& suffix) {
  std::vector<std::string> out;
  for (const std::string& e : Recorder::journal()) {
    // The size test must come first: the subtraction is unsigned and would wrap for an entry
    // shorter than the suffix. An empty suffix matches every entry.
    if (e.size() >= suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0) {
      out.push_back(e);
    }
  }
  return out;
}

}  // namespace hm::engine::testing
