/*
 * Reports one broken reference as a problem placed at its object, component and field.
 */
#include "platform/engine/reference_check.h"

namespace hm::engine {

void ReferenceCheck::broken(std::string_view field, std::string_view message) {
  problems_.set_place(object_, component_, std::string(field));
  problems_.add(message);
  found_ = true;
}

}  // namespace hm::engine
