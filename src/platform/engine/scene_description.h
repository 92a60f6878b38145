#pragma once
// A scene or template file after its structure has been checked: the objects in file order with
// their parents resolved to earlier entries, and each component's type found in the registry. Field
// values are still JSON; the builder reads them through the registry's codecs.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/field_codec.h"
#include "platform/engine/math.h"
#include "platform/engine/registry.h"

namespace hm::engine {

struct ComponentEntry {
  const TypeInfo* type = nullptr;
  bool enabled = true;
  bool enabled_given = false;    // an override changes the flag only when the file says so
  Json fields = Json::object();  // field name to value, names checked against the type
};

struct ObjectEntry {
  std::string id;     // local to the file; may be empty when nothing refers to the object
  std::string label;  // how problem lines name the object
  std::optional<std::string> name;
  std::optional<std::string> tag;
  std::optional<int> layer;
  std::optional<bool> active;
  std::optional<Vec3> position;          // local, in units
  std::optional<Vec3> rotation_degrees;  // local Euler angles
  std::optional<Vec3> scale;             // local
  int parent = -1;                       // index of an earlier entry, or -1 for a root
  std::string template_path;             // an instance of this template file, when not empty
  // An entry that names an existing child of an earlier template instance rather than a new object:
  // the index of the instance entry and the child's path below it ("Model/Head").
  int extends = -1;
  std::string child_path;
  // On a template instance or one of its children, a component whose type the object already has
  // overrides the fields it lists; any other is added.
  std::vector<ComponentEntry> components;
};

struct SceneDescription {
  std::string file;  // how problem lines name the file
  std::vector<ObjectEntry> objects;
};

}  // namespace hm::engine
