/*
 * Holds the field reading and writing that needs no template parameter: number arrays, colours,
 * and references to objects and components. Readers report a problem through the context and
 * return false, while references are written as name paths from the root object.
 */
#include "platform/engine/field_codec.h"

#include "platform/engine/registry.h"
#include "platform/engine/world.h"

namespace hm::engine {

ObjectHandle FieldReadContext::resolve_template(const Json& /*reference*/) {
  error("templates cannot be referenced here");
  return {};
}

std::optional<LoadedAsset> FieldReadContext::resolve_asset(const Json& /*reference*/, TypeKey /*kind*/) {
  error("assets cannot be referenced here");
  return std::nullopt;
}

// `out` must point at `count` floats in a row: the vector and colour codecs pass the address of
// their first member, so member order matters.
bool read_floats(float* out, std::size_t count, const Json& json, FieldReadContext& context) {
  if (!json.is_array() || json.size() != count) {
    context.error("expected an array of " + std::to_string(count) + " numbers");
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!json[i].is_number()) {
      context.error("expected an array of " + std::to_string(count) + " numbers");
      return false;
    }
    if (!number_fits<float>(json[i])) {
      context.error("the number " + json[i].dump() + " is out of range for this field");
      return false;
    }
    out[i] = json[i].get<float>();
  }
  return true;
}

bool FieldCodec<Color>::read(Color& v, const Json& json, FieldReadContext& c) {
  if (json.is_array() && json.size() == 3) {
    // [1, 0.5, 0] reads as opaque; any other length falls through to the four number form and its
    // error.
    v.a = 1.0f;
    return read_floats(&v.r, 3, json, c);
  }
  return read_floats(&v.r, 4, json, c);
}

namespace {

Json object_path(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* p = object.transform().parent_transform(); p != nullptr; p = p->parent_transform()) {
    // Built from the leaf upwards, giving for example "Hud/Panel/Button".
    path = p->game_object().name() + "/" + path;
  }
  return path;
}

}  // namespace

Json FieldCodec<ObjectHandle>::write(const ObjectHandle& h) {
  const GameObject* object = h.get();
  // A handle that no longer resolves is written as null, which reads back as an empty handle.
  return object != nullptr ? object_path(*object) : Json();
}

Json write_component_reference(SlotId id) {
  const Component* component = resolve_component(id);
  if (component == nullptr) return Json();
  const TypeInfo* info = component->type_info();
  Json out = Json::object();
  out["object"] = object_path(component->game_object());
  out["type"] = info != nullptr ? info->name : std::string("?");
  return out;
}

}  // namespace hm::engine
