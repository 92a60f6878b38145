#pragma once
// Reaching through a pointer a test expects to be set: a missing object or component fails the test
// with a message instead of crashing it, and the optimiser sees that the dereference is guarded.

#include <stdexcept>
#include <string>

namespace hm::test {

template <class T>
T& require(T* pointer, const char* what = "an expected object") {
  if (pointer == nullptr) throw std::runtime_error(std::string(what) + " is missing");
  return *pointer;
}

// The first component of type T on `object` (any object type with get_component<T>()).
template <class T, class Object>
T& component(const Object& object) {
  return require(object.template get_component<T>(), "an expected component");
}

}  // namespace hm::test
