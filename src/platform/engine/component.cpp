/*
 * Carries out the component calls that need the World, the Registry or the owning object.
 * Sequences and delayed calls are kept by the current World and tied to this component by its slot
 * id. Operations are named by text and looked up in the type's registered list.
 */
#include "platform/engine/component.h"

#include <string>

#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"

namespace hm::engine {

// A component never changes owner, so its object is kept at hand rather than looked up by slot.
GameObject& Component::game_object() const {
  // Null until the owner is set, so a component's constructor must not call this.
  return *owner_object_;
}

Transform& Component::transform() const {
  return game_object().transform();
}

World& Component::world() const {
  return World::current();
}

const TypeInfo* Component::type_info() const {
  return Registry::instance().find(type_key_);
}

void Component::set_enabled(bool enabled) {
  world().set_component_enabled(*this, enabled);
}

// An enabled component on an active object still gives false until it has awoken.
bool Component::is_active_and_enabled() const {
  return enabled_ && !destroyed_ && awoken_ && game_object().active_in_hierarchy();
}

SequenceId Component::start_sequence(Sequence sequence) {
  // The component's own enabled flag is not tested, so a disabled component on an active object
  // can start one. A refusal returns 0.
  if (destroyed_ || !game_object().active_in_hierarchy()) {
    Log::error("A sequence cannot start on the inactive object \"" + game_object().name() + "\"");
    return 0;
  }
  return world().sequences().start(std::move(sequence), self_);
}

void Component::stop_sequence(SequenceId id) {
  world().sequences().stop(id);
}

void Component::stop_all_sequences() {
  world().sequences().stop_owned_by(self_);
}

bool Component::is_sequence_running(SequenceId id) const {
  return world().sequences().is_running(id);
}

namespace {

// The operation's index in its type, or -1 with an error line when it cannot be delayed.
int delayable_operation(const Component& component, std::string_view operation) {
  const TypeInfo* info = component.type_info();
  if (info != nullptr) {
    for (std::size_t i = 0; i < info->operations.size(); ++i) {
      if (info->operations[i].name == operation) return static_cast<int>(i);
    }
  }
  Log::error("Trying to invoke the unknown operation \"" + std::string(operation) + "\"");
  return -1;
}

}  // namespace

// An index of 0 or more also proves that type_info() is not null, which the dereference relies on.
void Component::invoke(std::string_view operation, float delay_seconds) {
  const int index = delayable_operation(*this, operation);
  if (index < 0) return;
  world().delayed_calls().schedule(self_, *type_info(), static_cast<std::uint32_t>(index), delay_seconds,
                                   -1.0f);
}

void Component::invoke_repeating(std::string_view operation, float delay_seconds, float period_seconds) {
  const int index = delayable_operation(*this, operation);
  if (index < 0) return;
  // A negative period marks a single call, as invoke() passes -1, so a period of -0.5 is raised to
  // 0 to stay repeating.
  world().delayed_calls().schedule(self_, *type_info(), static_cast<std::uint32_t>(index), delay_seconds,
                                   period_seconds < 0.0f ? 0.0f : period_seconds);
}

void Component::cancel_invoke(std::string_view operation) {
  world().delayed_calls().cancel(self_, operation);
}

void Component::cancel_invoke() {
  world().delayed_calls().cancel_all(self_);
}

bool Component::is_invoking(std::string_view operation) const {
  return world().delayed_calls().is_pending(self_, operation);
}

// Runs at once and, unlike invoke(), reports an unknown name only through the result, without a
// log line.
bool Component::call(std::string_view operation, const Value& argument) {
  const TypeInfo* info = type_info();
  const OperationInfo* op = info != nullptr ? info->find_operation(operation) : nullptr;
  return op != nullptr && op->invoke(this, argument);
}

}  // namespace hm::engine
