#pragma once
// Calls of registered operations from a script, shared by `call` and `expect call`:
//   Type.Operation [on SELECTOR] [ARGUMENT...]
// Each argument is read by its parameter's kind; a 3-vector takes three number words.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/registry.h"
#include "platform/scenario/scenario_context.h"

namespace hm::scenario {

struct PreparedCall {
  const engine::OperationInfo* operation = nullptr;
  engine::Component* self = nullptr;  // null for a static operation
  std::vector<engine::Value> arguments;
};

// Reads the call written in step.words[member_index .. end): the member, the optional "on SELECTOR" and
// the arguments. nullopt with `why` set when anything does not fit.
std::optional<PreparedCall> prepare_call(const ScenarioContext& context, const ScenarioStep& step,
                                         std::size_t member_index, std::size_t end, std::string& why);

// Reads one value of `kind` from words[at ...]; advances `at` past the words it used.
std::optional<engine::Value> read_value(const ScenarioContext& context, engine::ValueKind kind,
                                        const std::vector<std::string>& words, std::size_t& at,
                                        std::size_t end, std::string& why);

}  // namespace hm::scenario
