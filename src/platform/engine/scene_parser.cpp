/*
 * Turns a file's text into JSON and the JSON into a flat list of entries, with ids resolved to
 * indexes as the list grows. The helpers add a problem and carry on where they can, so one run
 * reports many mistakes; parse_scene compares the problem count at its start and end to decide
 * whether a description is returned. The order of work matters: an entry's id is registered before
 * its parent is resolved, and the entry is appended before its children are read. The place set on
 * `problems` is shared state, so each loop sets it again before it reports.
 */
#include "platform/engine/scene_parser.h"

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace hm::engine {
namespace {

// Reports each key outside `allowed` instead of stopping at the first. A 'comment' key is accepted
// at every level checked this way, provided it holds a string. Callers here ignore the result,
// because the added problems are enough to refuse the file.
bool only_keys(const Json& object, std::initializer_list<std::string_view> allowed, LoadProblems& problems) {
  bool ok = true;
  for (const auto& [key, value] : object.items()) {
    if (key == "comment" && !value.is_string()) {
      problems.add("'comment' must be a text");
      ok = false;
    }
    bool known = key == "comment";
    for (std::string_view name : allowed) known = known || key == name;
    if (!known) {
      problems.add("unknown key '" + key + "'");
      ok = false;
    }
  }
  return ok;
}

std::optional<Vec3> read_vector(const Json& json, std::string_view what, LoadProblems& problems) {
  if (json.is_array() && json.size() == 3 && json[0].is_number() && json[1].is_number() &&
      json[2].is_number()) {
    // The range is checked before narrowing: 1e39 is a valid JSON number but exceeds the largest
    // float, about 3.4e38.
    if (number_fits<float>(json[0]) && number_fits<float>(json[1]) && number_fits<float>(json[2])) {
      return Vec3{json[0].get<float>(), json[1].get<float>(), json[2].get<float>()};
    }
    problems.add(std::string(what) + " holds a number out of the range of a 32-bit float");
    return std::nullopt;
  }
  problems.add(std::string(what) + " must be an array of 3 numbers");
  return std::nullopt;
}

// Copies an optional value after checking its JSON kind through a member function pointer. An
// absent key counts as success and leaves `out` unset, so a caller that goes on to use the value
// must test `out` as well as the result.
template <class T>
bool read_plain(const Json& object, const char* key, std::optional<T>& out,
                bool (Json::*is_kind)() const noexcept, const char* kind_name, LoadProblems& problems) {
  if (!object.contains(key)) return true;
  // The object is const, so operator[] cannot insert a missing key and requires it to exist; the
  // contains() test above guarantees that.
  const Json& value = object[key];
  if (!(value.*is_kind)()) {
    problems.add(std::string("'") + key + "' must be " + kind_name);
    return false;
  }
  out = value.get<T>();
  return true;
}

// Each part is optional, and an absent one stays unset in the entry rather than getting a default
// here. A part that is present but malformed, null included, adds a problem and also stays unset.
void read_transform(const Json& json, ObjectEntry& entry, LoadProblems& problems) {
  if (!json.is_object()) {
    problems.add("'transform' must be an object with position, rotation and scale");
    return;
  }
  only_keys(json, {"position", "rotation", "scale"}, problems);
  if (json.contains("position")) entry.position = read_vector(json["position"], "the position", problems);
  if (json.contains("rotation"))
    entry.rotation_degrees = read_vector(json["rotation"], "the rotation", problems);
  if (json.contains("scale")) entry.scale = read_vector(json["scale"], "the scale", problems);
}

// Appends the well-formed components to the entry, for objects and for children of an instance
// alike. Component types and field names are looked up in the registry; field values are copied
// over unread.
void read_components(const Json& json, ObjectEntry& entry, LoadProblems& problems) {
  if (!json.is_array()) {
    problems.add("'components' must be an array");
    return;
  }
  for (const Json& item : json) {
    // The previous item may have left the place at its type or field, so it goes back to the
    // object before this item's own type is known.
    problems.set_place(entry.label);
    if (!item.is_object() || !item.contains("type") || !item["type"].is_string()) {
      problems.add("each component is an object with a 'type'");
      continue;
    }
    const std::string type_name = item["type"].get<std::string>();
    problems.set_place(entry.label, type_name);
    only_keys(item, {"type", "enabled", "fields"}, problems);
    const TypeInfo* type = Registry::instance().find(type_name);
    // The null test comes first, because `create` can be read only from a type that was found.
    if (type == nullptr || type->create == nullptr) {
      problems.add(type == nullptr ? "unknown component type"
                                   : "a class of static operations is not a component");
      continue;
    }
    ComponentEntry component;
    component.type = type;
    if (item.contains("enabled")) {
      if (item["enabled"].is_boolean()) {
        component.enabled = item["enabled"].get<bool>();
        component.enabled_given = true;
      } else {
        problems.add("'enabled' must be true or false");
      }
    }
    if (item.contains("fields")) {
      if (!item["fields"].is_object()) {
        problems.add("'fields' must be an object of field names to values");
        // Only this component is dropped; the loop goes on so that problems in later ones are
        // reported in the same run.
        continue;
      }
      for (const auto& [field, value] : item["fields"].items()) {
        if (type->find_field(field) != nullptr) continue;
        problems.set_place(entry.label, type_name, field);
        problems.add("the type has no such field");
      }
      component.fields = item["fields"];
    }
    entry.components.push_back(std::move(component));
  }
}

// The "children" of a template instance: each names an existing object below the instance by its path
// and adds or overrides components there. Entries follow their instance, so ids and parents work as
// for any object of the file.
void read_children(const Json& json, int instance, SceneDescription& description,
                   std::unordered_map<std::string, int>& index_of_id, LoadProblems& problems) {
  // Copied: the entries added below move the instance's entry.
  const std::string owner_label = description.objects[static_cast<std::size_t>(instance)].label;
  if (description.objects[static_cast<std::size_t>(instance)].template_path.empty()) {
    problems.add("'children' belongs to an object made from a template");
    return;
  }
  if (!json.is_array()) {
    problems.add("'children' must be an array");
    return;
  }
  for (const Json& item : json) {
    problems.set_place(owner_label);
    if (!item.is_object() || !item.contains("path") || !item["path"].is_string() ||
        item["path"].get<std::string>().empty()) {
      problems.add("each child is an object with the 'path' of an object below the template's root");
      continue;
    }
    ObjectEntry child;
    child.extends = instance;
    // The path is stored as written. Whether the template has such an object is not checked at
    // this stage.
    child.child_path = item["path"].get<std::string>();
    child.label = owner_label + " child '" + child.child_path + "'";
    problems.set_place(child.label);
    only_keys(item, {"id", "path", "components"}, problems);
    if (item.contains("id")) {
      if (item["id"].is_string() && !item["id"].get<std::string>().empty()) {
        child.id = item["id"].get<std::string>();
        // The id maps to the index the child takes when it is appended below. With the instance
        // last in the list at index 2, its first child gets 3. Objects later in the file can then
        // name this id as their parent. For a duplicate, emplace keeps the earlier entry.
        if (!index_of_id.emplace(child.id, static_cast<int>(description.objects.size())).second)
          problems.add("the id is used by an earlier object");
      } else {
        problems.add("'id' must be a text");
      }
    }
    if (item.contains("components")) read_components(item["components"], child, problems);
    description.objects.push_back(std::move(child));
  }
}

}  // namespace

std::optional<Json> read_json_file(const std::filesystem::path& file, LoadProblems& problems) {
  problems.set_place({});
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problems.add("the file cannot be opened");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Every reader below walks values recursively: nesting is bounded while parsing, before any of them
  // could run out of stack. The callback keeps the key at each level to name where it happened.
  std::vector<std::string> keys;
  // Tells the exception thrown by the callback apart from a length_error raised by a string or
  // vector during parsing.
  bool too_deep = false;
  const auto watch_depth = [&](int depth, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::key) {
      // Resizing drops keys left from deeper levels already finished, and fills levels that have
      // no key, such as arrays, with empty strings. For {"objects": [{"fields": ...}]} the list
      // becomes "", "objects", "", "fields", which a problem line shows as 'objects' > 'fields'.
      keys.resize(static_cast<std::size_t>(depth) + 1);
      keys[static_cast<std::size_t>(depth)] = parsed.get<std::string>();
    } else if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
               depth >= kMaxJsonNesting) {
      too_deep = true;
      throw std::length_error("nesting");
    }
    // Returning false would make the parser discard the value.
    return true;
  };
  // The parser throws on broken JSON; its message (with the line and column) becomes the problem.
  try {
    return Json::parse(text.str(), watch_depth);
  } catch (const Json::exception& e) {
    problems.add(std::string("broken JSON: ") + e.what());
  } catch (const std::length_error&) {
    // Any other length_error has nothing to do with nesting, so it goes on to the caller.
    if (!too_deep) throw;
    std::string where;
    for (const std::string& key : keys) {
      if (key.empty()) continue;
      where += where.empty() ? "'" + key + "'" : " > '" + key + "'";
    }
    problems.add("values are nested more than " + std::to_string(kMaxJsonNesting) + " levels deep" +
                 (where.empty() ? std::string() : " (inside " + where + ")"));
  }
  return std::nullopt;
}

std::optional<SceneDescription> parse_scene(const Json& document, bool single_root, LoadProblems& problems) {
  // `problems` may already hold lines from an earlier stage; only those added from here on decide
  // the result.
  const std::size_t problems_before = problems.count();
  problems.set_place({});
  if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
    problems.add("the file must be an object with an array 'objects'");
    return std::nullopt;
  }
  only_keys(document, {"objects"}, problems);

  SceneDescription description;
  description.file = problems.file();
  std::unordered_map<std::string, int> index_of_id;
  int roots = 0;
  const Json& objects = document["objects"];
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const Json& item = objects[i];
    // This can differ from i, since children take entries of their own and malformed items take
    // none. If the first object has two children, they fill indexes 0 to 2, and the second object
    // has i = 1 but index 3.
    const int index = static_cast<int>(description.objects.size());
    ObjectEntry entry;
    entry.label = "#" + std::to_string(i);
    if (item.is_object() && item.contains("id") && item["id"].is_string()) {
      entry.id = item["id"].get<std::string>();
      entry.label = "'" + entry.id + "'";
    }
    problems.set_place(entry.label);
    if (!item.is_object()) {
      problems.add("each object is a JSON object");
      continue;
    }
    only_keys(
        item,
        {"id", "name", "tag", "layer", "active", "transform", "parent", "template", "components", "children"},
        problems);
    if (item.contains("id") && (!item["id"].is_string() || entry.id.empty()))
      problems.add("'id' must be a text");
    // Objects without an id are not registered, so any number of them can coexist.
    if (!entry.id.empty() && !index_of_id.emplace(entry.id, index).second) {
      problems.add("the id is used by an earlier object");
    }
    read_plain(item, "name", entry.name, &Json::is_string, "a text", problems);
    read_plain(item, "tag", entry.tag, &Json::is_string, "a text", problems);
    read_plain(item, "active", entry.active, &Json::is_boolean, "true or false", problems);
    // Checked before conversion, because a large integer could wrap into the valid range:
    // 4294967296 would become 0 as a 32-bit int.
    if (item.contains("layer") && item["layer"].is_number_integer() && !number_fits<int>(item["layer"])) {
      problems.add("'layer' must be from 0 to 31");
    } else if (read_plain(item, "layer", entry.layer, &Json::is_number_integer, "a whole number", problems) &&
               entry.layer && (*entry.layer < 0 || *entry.layer > 31)) {
      problems.add("'layer' must be from 0 to 31");
    }
    if (item.contains("transform")) read_transform(item["transform"], entry, problems);
    if (item.contains("parent") && !item["parent"].is_null()) {
      const Json& parent = item["parent"];
      auto found = parent.is_string() ? index_of_id.find(parent.get<std::string>()) : index_of_id.end();
      // The object's own id is already in the map, so the index comparison rejects an object that
      // names itself. All other ids found belong to earlier entries, which rules out cycles.
      if (found == index_of_id.end() || found->second == index) {
        problems.add("'parent' must be the id of an object earlier in the file");
      } else {
        entry.parent = found->second;
      }
    }
    // A null or unresolved parent also counts as a root. Children of an instance are appended
    // elsewhere and are not counted.
    if (entry.parent < 0) ++roots;
    if (item.contains("template")) {
      if (item["template"].is_string() && !item["template"].get<std::string>().empty()) {
        entry.template_path = item["template"].get<std::string>();
      } else {
        problems.add("'template' must be the path of a template file");
      }
    }
    if (item.contains("components")) read_components(item["components"], entry, problems);
    // The entry must be in the list before its children are read, since read_children looks up its
    // label and template path by index.
    description.objects.push_back(std::move(entry));
    if (item.contains("children")) read_children(item["children"], index, description, index_of_id, problems);
  }
  // The root count concerns the whole file, so the place of the last object is cleared first.
  problems.set_place({});
  if (single_root && roots != 1) {
    problems.add("a template file holds exactly one root object, not " + std::to_string(roots));
  }
  if (problems.count() != problems_before) return std::nullopt;
  return description;
}

}  // namespace hm::engine
