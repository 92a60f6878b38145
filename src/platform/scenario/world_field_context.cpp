/*
 * Resolves the JSON references in field values against the running World, the template library and
 * the asset cache. Objects and components go through the same ScenarioContext lookups as the
 * steps, so selectors mean the same in both places. A failure gives an empty handle or nullopt and
 * is noted through error().
 */
#include "platform/scenario/world_field_context.h"

#include "platform/engine/asset_cache.h"
#include "platform/engine/template_library.h"

namespace hm::scenario {

using engine::Json;

engine::ObjectHandle WorldFieldContext::resolve_object(const Json& reference) {
  // The order of the tests matters: the value must be an object before it is asked for a key, and
  // the key must exist before it is read.
  if (!reference.is_object() || !reference.contains("ref") || !reference["ref"].is_string()) {
    error("a reference is written {\"ref\": \"SELECTOR\"}");
    return {};
  }
  std::string why;
  engine::GameObject* object = context_.find_object(reference["ref"].get<std::string>(), why);
  if (object == nullptr) error(why);
  return object != nullptr ? object->handle() : engine::ObjectHandle();
}

engine::Handle<engine::Component> WorldFieldContext::resolve_component(const Json& reference,
                                                                       engine::TypeKey wanted) {
  // The wanted type is the default, and a "component" entry overrides it. An unregistered name
  // there makes `type` null again, so it ends in the same error as having no usable type at all.
  const engine::TypeInfo* type = engine::Registry::instance().find(wanted);
  if (reference.is_object() && reference.contains("component") && reference["component"].is_string()) {
    type = engine::Registry::instance().find(reference["component"].get<std::string>());
  }
  if (type == nullptr) {
    error("the reference needs \"component\": \"Type\"");
    return {};
  }
  if (!reference.is_object() || !reference.contains("ref") || !reference["ref"].is_string()) {
    error("a reference is written {\"ref\": \"SELECTOR\", \"component\": \"Type\"}");
    return {};
  }
  std::string why;
  // An empty "ref" selects the first active component of the type, as find_component does for an
  // empty selector.
  engine::Component* component = context_.find_component(*type, reference["ref"].get<std::string>(), why);
  if (component == nullptr) error(why);
  return engine::Handle<engine::Component>(component);
}

engine::ObjectHandle WorldFieldContext::resolve_template(const Json& reference) {
  // A "template" entry takes precedence; without one the reference is read as an object in the
  // World, so a field can be given either.
  if (reference.is_object() && reference.contains("template") && reference["template"].is_string()) {
    std::string why;
    engine::GameObject* root =
        engine::TemplateLibrary::current().load(reference["template"].get<std::string>(), why);
    if (root == nullptr) error(why);
    return root != nullptr ? root->handle() : engine::ObjectHandle();
  }
  return resolve_object(reference);
}

std::optional<engine::LoadedAsset> WorldFieldContext::resolve_asset(const Json& reference,
                                                                    engine::TypeKey kind) {
  if (!reference.is_object() || !reference.contains("asset") || !reference["asset"].is_string()) {
    error("an asset is written {\"asset\": \"path\"}");
    return std::nullopt;
  }
  std::string why;
  // `kind` comes from the caller, not from the JSON, so the reference itself carries just a path.
  auto loaded = engine::AssetCache::instance().load(kind, reference["asset"].get<std::string>(), why);
  if (!loaded) error(why);
  return loaded;
}

void WorldFieldContext::error(std::string_view message) {
  // Only the first message is kept, so a later error cannot hide the one that came before it.
  if (problem_.empty()) problem_ = message;
}

}  // namespace hm::scenario
