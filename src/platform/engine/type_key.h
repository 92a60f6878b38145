#pragma once
// A process-wide identity for each C++ component type, without RTTI names.

namespace hm::engine {

using TypeKey = const void*;

template <class T>
TypeKey type_key_of() {
  static const char tag = 0;
  return &tag;
}

}  // namespace hm::engine
