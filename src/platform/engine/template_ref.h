#pragma once
// A scene-configured template: a stored object that game code clones into the scene. Written in
// scene data as {"template": "npcs/zombie.json"} (a template file, loaded once per World) or as
// {"ref": "id"} (an object of the same file used as a template).

#include "platform/engine/field_codec.h"
#include "platform/engine/game_object.h"

namespace hm::engine {

class TemplateRef {
 public:
  TemplateRef() = default;
  explicit TemplateRef(ObjectHandle root) : root_(root) {}

  GameObject* get() const { return root_.get(); }  // null when empty or gone
  explicit operator bool() const { return get() != nullptr; }
  ObjectHandle handle() const { return root_; }
  bool operator==(const TemplateRef&) const = default;

 private:
  ObjectHandle root_;
};

template <>
struct FieldCodec<TemplateRef> {
  static bool read(TemplateRef& ref, const Json& json, FieldReadContext& context) {
    if (json.is_null()) {
      ref = {};
      return true;
    }
    const ObjectHandle root = context.resolve_template(json);
    ref = TemplateRef(root);
    return !root.id().is_null();
  }
  static Json write(const TemplateRef& ref);
  // A template inside the cloned subtree follows the clone; a template file stays shared.
  static void remap(TemplateRef& ref, const RemapTable& table) {
    ref = TemplateRef(ObjectHandle(table.object(ref.handle().id())));
  }
};

}  // namespace hm::engine
