#pragma once
// The bindings in force: which device controls drive which actions. The defaults are documented in
// docs/input.md; the table may be edited at run time (a controls menu).

#include <span>
#include <vector>

#include "platform/input/action.h"
#include "platform/input/binding.h"

namespace hm::input {

class BindingTable {
 public:
  // Keyboard and mouse, gamepad and touch bindings for every action.
  static BindingTable defaults();

  void add(const Binding& binding);
  void clear(Action action);  // removes every binding of the action
  std::span<const Binding> bindings() const { return bindings_; }

 private:
  std::vector<Binding> bindings_;
};

}  // namespace hm::input
