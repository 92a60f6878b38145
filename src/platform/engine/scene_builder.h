#pragma once
// Stage two of loading a scene or template file: a checked SceneDescription becomes objects and
// components in a World, and every field is read through the registry's codecs, with references
// resolved inside the file, to template files and to assets.
//
// Objects are built under `container` when one is given (a template root: nothing is called back or
// found), or as live scene objects otherwise. The caller opens a batch around a live build so that no
// callback runs before the whole file is built.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/load_problems.h"
#include "platform/engine/scene_description.h"
#include "platform/engine/world.h"

namespace hm::engine {

// Templates that copy one another multiply: four small files that each copy the next forty times
// would make millions of objects and exhaust memory before anything runs. So one template holds at
// most kMaxObjectsPerTemplate objects with all its copies (that is also the most one copy of it
// adds), and a scene file kMaxObjectsPerScene. The largest shipped template holds a few hundred and
// the largest chapter scene a few thousand.
inline constexpr std::size_t kMaxObjectsPerTemplate = 20000;
inline constexpr std::size_t kMaxObjectsPerScene = 100000;

class SceneBuilder final : public FieldReadContext {
 public:
  // `max_objects`: the most objects the file may make, copies of templates included.
  SceneBuilder(World& world, const SceneDescription& description, LoadProblems& problems,
               std::size_t max_objects = kMaxObjectsPerScene);

  // Builds every object; false when any problem was found (what was built stays for the caller to discard).
  bool build(GameObject* container);
  // The objects built, one per description entry (null where an entry could not be built).
  const std::vector<GameObject*>& objects() const { return objects_; }
  // How many objects the build made, copies included.
  std::size_t object_count() const { return made_; }
  // The template whose copies make the most of those objects; empty when the file copies none.
  std::string heaviest_template() const;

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
  // Runs the registered reference checks of the components the file lists.
  void check_references(const std::vector<std::vector<Component*>>& components);
  // Counts `objects` more toward the cap; false (reported once) when they would pass it.
  bool admit(std::size_t objects, const std::string& template_path);
  // The object a {"ref": "id"} names; null with a problem added.
  GameObject* referenced_object(const Json& reference, bool allow_component_key);

  World& world_;
  const SceneDescription& description_;
  LoadProblems& problems_;
  std::unordered_map<std::string, std::size_t> index_of_id_;
  std::vector<GameObject*> objects_;
  std::size_t max_objects_;
  std::size_t made_ = 0;
  bool over_cap_ = false;
  std::unordered_map<std::string, std::size_t> made_by_template_;
};

}  // namespace hm::engine
