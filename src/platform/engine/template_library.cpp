/*
 * Turns template files into stored objects of one World and keeps the outcome by path, so that a
 * second request is answered from the map whether the file loaded or was refused. A new path
 * passes from load() to build(), which locates, parses and builds the file under a holder and
 * records an entry. Building one template can ask for another, so the stack of paths in progress
 * is what reveals a cycle. Writing a TemplateRef runs the map backwards, from root object to path.
 */
#include "platform/engine/template_library.h"

#include <algorithm>

#include "platform/engine/asset_cache.h"
#include "platform/engine/scene_builder.h"
#include "platform/engine/scene_parser.h"
#include "platform/engine/template_ref.h"

namespace hm::engine {

TemplateLibrary& TemplateLibrary::current() {
  World& world = World::current();
  if (auto* library = world.find_system<TemplateLibrary>()) return *library;
  return world.add_system<TemplateLibrary>(world);
}

GameObject* TemplateLibrary::load(std::string_view path, std::string& why) {
  if (auto it = entries_.find(path); it != entries_.end()) {
    if (!it->second.failure.empty()) {
      why = it->second.failure;
      return nullptr;
    }
    if (GameObject* root = it->second.root.get()) return root;
    entries_.erase(it);  // destroyed by someone; build it afresh
  }
  if (std::find(loading_.begin(), loading_.end(), path) != loading_.end()) {
    why = "the templates form a cycle:";
    // With a.json and b.json being built and a.json asked for again, this gives "the templates
    // form a cycle: a.json -> b.json -> a.json".
    for (auto it = std::find(loading_.begin(), loading_.end(), path); it != loading_.end(); ++it)
      why += " " + *it + " ->";
    why += " " + std::string(path);
    return nullptr;
  }
  const std::string key(path);
  // The path must stay on the stack for as long as build() runs, since nested calls of load()
  // compare against it.
  loading_.push_back(key);
  GameObject* root = build(key, why);
  loading_.pop_back();
  return root;
}

GameObject* TemplateLibrary::build(const std::string& path, std::string& why) {
  LoadProblems problems(path);
  std::string locate_error;
  const auto file = AssetCache::instance().locate(path, locate_error);
  std::optional<SceneDescription> description;
  if (!file) {
    problems.add(locate_error);
  } else if (auto json = read_json_file(*file, problems)) {
    description = parse_scene(*json, true, problems);
  }
  GameObject* holder = nullptr;
  bool built = false;
  std::size_t objects = 0;
  std::string heaviest;
  if (description) {
    holder = &world_.create_template(path);
    SceneBuilder builder(world_, *description, problems, kMaxObjectsPerTemplate);
    built = builder.build(holder);
    objects = builder.object_count();
    heaviest = builder.heaviest_template();
  }
  if (!built) {
    if (holder != nullptr) world_.destroy_now(*holder);
    if (file) problems.log();  // a missing file is reported by whoever named it
    why = file ? "the template file was refused" : locate_error;
    // A non-empty failure makes the next load() of this path return the same reason without
    // reading the file again.
    entries_[path] = Entry{{}, {}, why, 0, {}};
    return nullptr;
  }
  // The holder only owns the file's objects; its first child is the root that callers clone.
  GameObject* root = holder->transform().child(0);
  entries_[path] = Entry{holder->handle(), root->handle(), {}, objects, std::move(heaviest)};
  return root;
}

std::string TemplateLibrary::path_of(const GameObject& root) const {
  for (const auto& [path, entry] : entries_) {
    if (entry.root == root.handle()) return path;
  }
  return {};
}

std::size_t TemplateLibrary::object_count(std::string_view path) const {
  auto it = entries_.find(path);
  return it != entries_.end() ? it->second.objects : 0;
}

std::string TemplateLibrary::heaviest_template(std::string_view path) const {
  auto it = entries_.find(path);
  return it != entries_.end() ? it->second.heaviest : std::string();
}

Json FieldCodec<TemplateRef>::write(const TemplateRef& ref) {
  const GameObject* root = ref.get();
  if (root == nullptr) return Json();
  // A root loaded from a file is written by its path; another object is written as a plain
  // reference.
  if (std::string path = TemplateLibrary::current().path_of(*root); !path.empty()) {
    return Json{{"template", std::move(path)}};
  }
  return FieldCodec<ObjectHandle>::write(ref.handle());
}

}  // namespace hm::engine
