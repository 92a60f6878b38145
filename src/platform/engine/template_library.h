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
  // The library of `world`, added to it on first use.
  static TemplateLibrary& of(World& world);

  explicit TemplateLibrary(World& world) : world_(world) {}

  // The template root of the file at `path` (relative to the assets folder), loading it when new.
  // Null with `why` set when the file is refused; its own problems go to the log.
  GameObject* load(std::string_view path, std::string& why);
  // The path a template root was loaded from; empty for other objects.
  std::string path_of(const GameObject& root) const;

 private:
  struct Entry {
    ObjectHandle holder;  // the template root that owns the file's objects
    ObjectHandle root;    // the file's root object, the one that is cloned
    std::string failure;  // why the file was refused; empty when it loaded
  };

  GameObject* build(const std::string& path, std::string& why);

  World& world_;
  std::unordered_map<std::string, Entry, StringHash, std::equal_to<>> entries_;
  std::vector<std::string> loading_;  // the files being built, outermost first
};

}  // namespace hm::engine
