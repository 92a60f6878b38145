#pragma once
// A component as a T, or null: the same answer as dynamic_cast, remembered per concrete type.
// dynamic_cast compares type names with strcmp at each step it misses, and component searches ask
// it for every component of every object they pass (the UI walks the whole HUD each frame). Whether
// an object is a T depends only on its concrete type, so the first answer for that type stands.

#include <array>
#include <cstddef>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/component.h"

namespace hm::engine {

template <class T>
T* component_cast(Component* component) {
  if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
    return component;
  } else if constexpr (!requires { static_cast<T*>(component); }) {
    // An interface beside Component, or Component as a virtual base: only dynamic_cast gets there.
    return dynamic_cast<T*>(component);
  } else {
    if (component == nullptr) return nullptr;
    struct Answer {
      const std::type_info* type;
      bool is_t;
    };
    // A few dozen concrete types meet any one T; past that the cast is made each time.
    static thread_local std::array<Answer, 32> answers{};
    static thread_local std::size_t known = 0;
    const std::type_info* type = &typeid(*component);
    for (std::size_t i = 0; i < known; ++i) {
      if (answers[i].type == type) return answers[i].is_t ? static_cast<T*>(component) : nullptr;
    }
    T* typed = dynamic_cast<T*>(component);
    if (known < answers.size()) answers[known++] = {type, typed != nullptr};
    return typed;
  }
}

}  // namespace hm::engine
