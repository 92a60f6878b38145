#pragma once
// Stage two of loading a scene or template file: a checked SceneDescription becomes objects and
// components in a World, and every field is read through the registry's codecs, with references
// resolved inside the file, to template files and to assets.
//
// Objects are built under `container` when one is given (a template root: nothing is called back or
// found), or as live scene objects otherwise. The caller opens a batch around a live build so that no
// callback runs before the whole file is built.

#include <unordered_map>
#include <vector>

#include "platform/engine/load_problems.h"
#include "platform/engine/scene_description.h"
#include "platform/engine/world.h"

namespace hm::engine {

class SceneBuilder final : public FieldReadContext {
 public:
  SceneBuilder(World& world, const SceneDescription& description, LoadProblems& problems);

  // Builds every object; false when any problem was found (what was built stays for the caller to discard).
  bool build(GameObject* container);
  // The objects built, one per description entry (null where an entry could not be built).
  const std::vector<GameObject*>& objects() const { return objects_; }

  ObjectHandle resolve_object(const Json& reference) override;
  Handle<Component> resolve_component(const Json& reference, TypeKey wanted) override;
  ObjectHandle resolve_template(const Json& reference) override;
  std::optional<LoadedAsset> resolve_asset(const Json& reference, TypeKey kind) override;
  void error(std::string_view message) override;

 private:
  GameObject* create(const ObjectEntry& entry, GameObject* parent);
  // The object below an earlier template instance that a "children" entry names; null with a problem.
  GameObject* existing_child(const ObjectEntry& entry);
  static Component* first_of_type(const GameObject& object, TypeKey key);
  void place(const ObjectEntry& entry, GameObject& object);
  void read_fields(const ObjectEntry& entry, const std::vector<Component*>& components);
  // The object a {"ref": "id"} names; null with a problem added.
  GameObject* referenced_object(const Json& reference, bool allow_component_key);

  World& world_;
  const SceneDescription& description_;
  LoadProblems& problems_;
  std::unordered_map<std::string, std::size_t> index_of_id_;
  std::vector<GameObject*> objects_;
};

}  // namespace hm::engine
