/*
 * Builds the objects of a checked description in passes: objects with their components, then field
 * values, then the reference checks if the registry asks for them. The passes share objects_,
 * indexed like the description, where null marks an entry that was not built. While a field is
 * read, its codec can call back into the resolve functions, which look up index_of_id_ and
 * objects_ and add problems at the place read_fields set last. A problem does not stop the other
 * entries; it only makes the result false.
 */
#include "platform/engine/scene_builder.h"

#include "platform/engine/asset_cache.h"
#include "platform/engine/template_library.h"

namespace hm::engine {

SceneBuilder::SceneBuilder(World& world, const SceneDescription& description, LoadProblems& problems,
                           std::size_t max_objects)
    : world_(world), description_(description), problems_(problems), max_objects_(max_objects) {
  for (std::size_t i = 0; i < description_.objects.size(); ++i) {
    // emplace leaves an existing key alone, so the first entry with an id keeps it. Entries
    // without an id cannot be referenced.
    if (!description_.objects[i].id.empty()) index_of_id_.emplace(description_.objects[i].id, i);
  }
}

bool SceneBuilder::build(GameObject* container) {
  // The list may already hold problems from before this build, so success is measured against this
  // count and not against zero.
  const std::size_t problems_before = problems_.count();
  // Every object and component first, so that references may point anywhere in the file.
  objects_.assign(description_.objects.size(), nullptr);
  std::vector<std::vector<Component*>> components(description_.objects.size());
  for (std::size_t i = 0; i < description_.objects.size(); ++i) {
    const ObjectEntry& entry = description_.objects[i];
    problems_.set_place(entry.label);
    GameObject* object = nullptr;
    if (entry.extends >= 0) {
      object = existing_child(entry);
    } else {
      // The parent must come earlier in the description: objects_ is filled in order, so a later
      // entry would still be null here and this one would be skipped.
      GameObject* parent = entry.parent >= 0 ? objects_[static_cast<std::size_t>(entry.parent)] : container;
      if (entry.parent >= 0 && parent == nullptr) continue;  // its parent failed; that was reported
      object = create(entry, parent);
    }
    objects_[i] = object;
    if (object == nullptr) continue;
    // An object that came from a template already has components, so an entry adjusts the first
    // one of its type there and adds a component only when there is none.
    const bool copied = entry.extends >= 0 || !entry.template_path.empty();
    for (const ComponentEntry& component : entry.components) {
      Component* target = copied ? first_of_type(*object, component.type->key) : nullptr;
      if (target == nullptr) {
        target =
            &object->add_component(component.type->create(), component.type->key, component.type->callbacks);
        if (!component.enabled) target->set_enabled(false);
      } else if (component.enabled_given) {
        // Without an explicit setting the component keeps the state the template gave it.
        target->set_enabled(component.enabled);
      }
      // Pushed for every entry, adjusted or new, so that components[i][c] belongs to
      // entry.components[c]; the later passes pair them by index.
      components[i].push_back(target);
    }
  }
  for (std::size_t i = 0; i < description_.objects.size(); ++i) {
    if (objects_[i] != nullptr) read_fields(description_.objects[i], components[i]);
  }
  // The checks run only when nothing has failed so far, so they see components whose fields were
  // all read. What they report still counts in the result below.
  if (Registry::instance().checking_references() && problems_.count() == problems_before)
    check_references(components);
  problems_.set_place({});
  return problems_.count() == problems_before;
}

GameObject* SceneBuilder::create(const ObjectEntry& entry, GameObject* parent) {
  GameObject* object = nullptr;
  if (entry.template_path.empty()) {
    // The cap is asked before anything is made, so a refused entry costs no objects.
    if (!admit(1, {})) return nullptr;
    object = &world_.create_object(entry.name.value_or(entry.id.empty() ? "GameObject" : entry.id), parent);
  } else {
    std::string why;
    GameObject* root = TemplateLibrary::current().load(entry.template_path, why);
    if (root == nullptr) {
      problems_.add("template '" + entry.template_path + "': " + why);
      return nullptr;
    }
    // The template's size is asked for after the load has succeeded, and the whole copy is
    // admitted or refused at once.
    if (!admit(TemplateLibrary::current().object_count(entry.template_path), entry.template_path))
      return nullptr;
    object = world_.clone(*root, parent);
    if (object == nullptr) return nullptr;
    if (entry.name) object->set_name(*entry.name);
  }
  place(entry, *object);
  return object;
}

void SceneBuilder::check_references(const std::vector<std::vector<Component*>>& components) {
  // Only the components this file lists: a template's own are checked with the template's file.
  for (std::size_t i = 0; i < description_.objects.size(); ++i) {
    const ObjectEntry& entry = description_.objects[i];
    // The list is empty for an entry that was not built, hence the second bound.
    for (std::size_t c = 0; c < entry.components.size() && c < components[i].size(); ++c) {
      const TypeInfo& type = *entry.components[c].type;
      if (!type.check_references) continue;
      ReferenceCheck report(problems_, entry.label, type.name);
      type.check_references(*components[i][c], report);
    }
  }
}

bool SceneBuilder::admit(std::size_t objects, const std::string& template_path) {
  // Once one request has been refused, all later ones are too, even those that would fit, so the
  // cap gives a single problem.
  if (over_cap_) return false;
  // made_ never passes max_objects_, so the subtraction cannot wrap, while adding first could
  // overflow. With a cap of 20000 and 19900 made, a copy of 100 objects is admitted and one of 101
  // is refused.
  if (objects <= max_objects_ - made_) {
    made_ += objects;
    if (!template_path.empty()) made_by_template_[template_path] += objects;
    return true;
  }
  over_cap_ = true;
  if (template_path.empty()) {
    problems_.add("the file makes more than " + std::to_string(max_objects_) + " objects");
    return false;
  }
  // The chain names the files along which the copies multiply, so the one to thin out is plain.
  const TemplateLibrary& library = TemplateLibrary::current();
  // The chain starts with the templates now being loaded, outermost first, or with this file when
  // there are none. It then follows the heaviest template inside each template until one has none:
  // a scene S copying A, whose heaviest is B, gives "S > A > B".
  std::string chain = library.loading().empty() ? description_.file : std::string();
  for (const std::string& outer : library.loading()) chain += (chain.empty() ? "" : " > ") + outer;
  for (std::string inner = template_path; !inner.empty(); inner = library.heaviest_template(inner)) {
    chain += " > " + inner;
  }
  problems_.add("a copy of '" + template_path + "' (" + std::to_string(objects) +
                " objects) takes the file past " + std::to_string(max_objects_) +
                " objects; the template chain: " + chain);
  return false;
}

std::string SceneBuilder::heaviest_template() const {
  std::string heaviest;
  std::size_t most = 0;
  for (const auto& [path, objects] : made_by_template_) {
    // The map has no fixed order, so a tie goes to the path that sorts first and the answer is the
    // same on every run.
    if (objects > most || (objects == most && path < heaviest)) {
      heaviest = path;
      most = objects;
    }
  }
  return heaviest;
}

// Nothing is created here, so admit is not asked: the child was counted with the copy it belongs
// to.
GameObject* SceneBuilder::existing_child(const ObjectEntry& entry) {
  const ObjectEntry& instance_entry = description_.objects[static_cast<std::size_t>(entry.extends)];
  GameObject* instance = objects_[static_cast<std::size_t>(entry.extends)];
  if (instance == nullptr) return nullptr;  // the instance failed; that was reported
  GameObject* child = instance->transform().find(entry.child_path);
  if (child == nullptr) {
    problems_.add("the template '" + instance_entry.template_path + "' has no object '" + entry.child_path +
                  "' below its root");
  }
  return child;
}

Component* SceneBuilder::first_of_type(const GameObject& object, TypeKey key) {
  for (const auto& component : object.components()) {
    if (component->type_key() == key) return component.get();
  }
  return nullptr;
}

// Writes only what the entry gives, so a template copy keeps its own values for the rest.
void SceneBuilder::place(const ObjectEntry& entry, GameObject& object) {
  if (entry.tag) object.set_tag(*entry.tag);
  if (entry.layer) object.set_layer(*entry.layer);
  Transform& transform = object.transform();
  if (entry.position) transform.set_local_position(*entry.position);
  if (entry.rotation_degrees) transform.set_local_euler_angles(*entry.rotation_degrees);
  if (entry.scale) transform.set_local_scale(*entry.scale);
  if (entry.active) object.set_active(*entry.active);
}

void SceneBuilder::read_fields(const ObjectEntry& entry, const std::vector<Component*>& components) {
  for (std::size_t c = 0; c < entry.components.size(); ++c) {
    const ComponentEntry& description = entry.components[c];
    for (const auto& [name, value] : description.fields.items()) {
      problems_.set_place(entry.label, description.type->name, name);
      const FieldInfo* field = description.type->find_field(name);
      if (field == nullptr) continue;  // reported while parsing
      const std::size_t before = problems_.count();
      // A codec that has already added a problem explained the failure better, so the general
      // message is added only when the count has not moved.
      if (!field->ops.read(*components[c], value, *this) && problems_.count() == before) {
        problems_.add("the value does not fit the field");
      }
    }
  }
}

// Extra keys are refused so that a misspelt one does not pass unnoticed. {"ref": "door",
// "component": "X"} is accepted for a component field but is an error for an object field.
GameObject* SceneBuilder::referenced_object(const Json& reference, bool allow_component_key) {
  if (!reference.is_object() || !reference.contains("ref") || !reference["ref"].is_string()) {
    error("a reference is written {\"ref\": \"id\"}");
    return nullptr;
  }
  for (const auto& [key, value] : reference.items()) {
    if (key != "ref" && !(allow_component_key && key == "component")) {
      error("a reference has no key '" + key + "'");
      return nullptr;
    }
  }
  const std::string id = reference["ref"].get<std::string>();
  auto found = index_of_id_.find(id);
  if (found == index_of_id_.end()) {
    error("the reference '" + id + "' names no object of this file");
    return nullptr;
  }
  // Fields are read after the first pass, so the entry may stand anywhere in the file, and a null
  // here means it was not built.
  GameObject* object = objects_[found->second];
  if (object == nullptr) error("the reference '" + id + "' names an object that could not be built");
  return object;
}

ObjectHandle SceneBuilder::resolve_object(const Json& reference) {
  const GameObject* object = referenced_object(reference, false);
  return object != nullptr ? object->handle() : ObjectHandle();
}

Handle<Component> SceneBuilder::resolve_component(const Json& reference, TypeKey wanted) {
  const GameObject* object = referenced_object(reference, true);
  if (object == nullptr) return {};
  TypeKey key = wanted;
  std::string type_name;
  if (reference.contains("component")) {
    const TypeInfo* type = reference["component"].is_string()
                               ? Registry::instance().find(reference["component"].get<std::string>())
                               : nullptr;
    if (type == nullptr) {
      error("the reference names an unknown component type");
      return {};
    }
    key = type->key;
    type_name = type->name;
  } else if (const TypeInfo* type = Registry::instance().find(wanted)) {
    // The wanted type's name serves only the message below, which falls back to general words when
    // the type is not registered.
    type_name = type->name;
  }
  // With several components of the type on the object, the first one is taken.
  for (const auto& component : object->components()) {
    if (component->type_key() == key) return Handle<Component>(component.get());
  }
  error("'" + reference["ref"].get<std::string>() + "' has no " +
        (type_name.empty() ? std::string("component of the wanted type") : type_name + " component"));
  return {};
}

ObjectHandle SceneBuilder::resolve_template(const Json& reference) {
  if (reference.is_object() && reference.contains("ref")) return resolve_object(reference);
  if (!reference.is_object() || reference.size() != 1 || !reference.contains("template") ||
      !reference["template"].is_string()) {
    error("a template is written {\"template\": \"path\"} or {\"ref\": \"id\"}");
    return {};
  }
  const std::string path = reference["template"].get<std::string>();
  std::string why;
  GameObject* root = TemplateLibrary::current().load(path, why);
  if (root == nullptr) {
    error("template '" + path + "': " + why);
    return {};
  }
  // This is the handle of the library's own root, not of a copy, so nothing is counted toward the
  // cap.
  return root->handle();
}

// An empty result always comes with a problem added, so the caller need not report it again.
std::optional<LoadedAsset> SceneBuilder::resolve_asset(const Json& reference, TypeKey kind) {
  if (!reference.is_object() || reference.size() != 1 || !reference.contains("asset") ||
      !reference["asset"].is_string()) {
    error("an asset is written {\"asset\": \"path\"}");
    return std::nullopt;
  }
  std::string why;
  auto loaded =
      AssetCache::instance().load(kind, reference["asset"].get<std::string>(), why, problems_.place());
  if (!loaded) error(why);
  return loaded;
}

void SceneBuilder::error(std::string_view message) {
  problems_.add(message);
}

}  // namespace hm::engine
