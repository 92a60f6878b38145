/*
 * Maps each kind of Value to a fixed lower-case name; the views point at string literals, so they
 * stay valid for the whole run.
 */
#include "platform/engine/value.h"

namespace hm::engine {

std::string_view value_kind_name(ValueKind kind) {
  switch (kind) {
    case ValueKind::none:
      return "none";
    case ValueKind::integer:
      return "int";
    case ValueKind::real:
      return "float";
    case ValueKind::boolean:
      return "bool";
    case ValueKind::text:
      return "string";
    case ValueKind::enumeration:
      return "enum";
    case ValueKind::object:
      return "object";
    case ValueKind::component:
      return "component";
    case ValueKind::vector3:
      return "vector";
    case ValueKind::asset:
      return "asset";
  }
  // Reached when a number outside the enumerators was cast to ValueKind.
  return "none";
}

}  // namespace hm::engine
