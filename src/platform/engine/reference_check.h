#pragma once
// What the asset check asks of a component once its file has been built: the references that load
// without complaint but lead nowhere, because they are names or lists (a transition to a state the
// animator does not have, a level list with a gap, a chat count no chat can reach). A type registers
// its check with TypeBuilder::references; each broken reference becomes one problem of the file,
// naming the object, the component and the field.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/engine/load_problems.h"

namespace hm::engine {

class ReferenceCheck {
 public:
  ReferenceCheck(LoadProblems& problems, std::string object, std::string component)
      : problems_(problems), object_(std::move(object)), component_(std::move(component)) {}

  void broken(std::string_view field, std::string_view message);
  // One problem for each entry of a list of templates or references that names nothing.
  template <class List>
  void every_entry_set(std::string_view field, const List& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (!list[i]) broken(field, "entry " + std::to_string(i) + " names nothing");
    }
  }
  bool found_any() const { return found_; }

 private:
  LoadProblems& problems_;
  std::string object_;
  std::string component_;
  bool found_ = false;
};

}  // namespace hm::engine
