#pragma once
// The templates of one World, loaded from template files once and kept by path. Each file is built
// into a template root that is never called back or found; game code clones it. A file that fails
// is remembered as failed, so its problems are reported once. A template that refers to itself,
// directly or through other templates, is a cycle and fails.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/string_hash.h"
#include "platform/engine/world.h"

namespace hm::engine {

class TemplateLibrary final : public WorldSystem {
 public:
  // The current world's library, added to it on first use.
  static TemplateLibrary& current();

  explicit TemplateLibrary(World& world) : world_(world) {}

  // The template root of the file at `path` (relative to the assets folder), loading it when new.
  // Null with `why` set when the file is refused; its own problems go to the log.
  GameObject* load(std::string_view path, std::string& why);
  // The path a template root was loaded from; empty for other objects.
  std::string path_of(const GameObject& root) const;
  // For a loaded template: how many objects one copy of it holds, and the template whose copies
  // make most of them (empty when it copies none). 0 and empty for a path not loaded.
  std::size_t object_count(std::string_view path) const;
  std::string heaviest_template(std::string_view path) const;
  // The template files being built right now, outermost first.
  const std::vector<std::string>& loading() const { return loading_; }

 private:
  struct Entry {
    ObjectHandle holder;  // the template root that owns the file's objects
    ObjectHandle root;    // the file's root object, the one that is cloned
    std::string failure;  // why the file was refused; empty when it loaded
    std::size_t objects = 0;
    std::string heaviest;
  };

  GameObject* build(const std::string& path, std::string& why);

  World& world_;
  std::unordered_map<std::string, Entry, StringHash, std::equal_to<>> entries_;
  std::vector<std::string> loading_;  // the files being built, outermost first
};

}  // namespace hm::engine
