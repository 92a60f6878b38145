#pragma once
// Reads a field value written in a scenario ("set" and "expect field") against the live scene:
// {"ref": "SELECTOR"} names an object by selector, {"ref": "SELECTOR", "component": "Type"} one of its
// components, {"template": "path"} a template file, {"asset": "path"} an asset.

#include <string>

#include "platform/engine/field_codec.h"
#include "platform/scenario/scenario_context.h"

namespace hm::scenario {

class WorldFieldContext final : public engine::FieldReadContext {
 public:
  explicit WorldFieldContext(const ScenarioContext& context) : context_(context) {}

  engine::ObjectHandle resolve_object(const engine::Json& reference) override;
  engine::Handle<engine::Component> resolve_component(const engine::Json& reference,
                                                      engine::TypeKey wanted) override;
  engine::ObjectHandle resolve_template(const engine::Json& reference) override;
  std::optional<engine::LoadedAsset> resolve_asset(const engine::Json& reference,
                                                   engine::TypeKey kind) override;
  void error(std::string_view message) override;

  const std::string& problem() const { return problem_; }  // the first problem, empty when none

 private:
  const ScenarioContext& context_;
  std::string problem_;
};

}  // namespace hm::scenario
