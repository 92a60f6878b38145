#pragma once
// The assets folder and the process-wide cache of assets loaded from it. Scene data names assets
// by a path relative to the folder ("sounds/shot.ogg"); modules that own an asset kind (audio: clips;
// render: meshes, materials, textures, fonts) register a loader for it. A kind without a loader is
// still checked: the file must exist.
//
// The folder is, in order: the HM_ASSETS environment variable; "assets" next to the executable;
// "assets" in the working directory.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/field_codec.h"
#include "platform/engine/string_hash.h"
#include "platform/engine/type_key.h"

namespace hm::engine {

class AssetCache {
 public:
  // Reads the file and returns its data, or null with `error` set.
  using Loader =
      std::function<std::shared_ptr<const void>(const std::filesystem::path& file, std::string& error)>;

  static AssetCache& instance();

  // The assets folder; changing it forgets every cached asset.
  void set_root(std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }
  // A second folder, searched for a file the assets folder lacks: a scenario's fixture scene finds its
  // own sounds, textures and templates beside it. Empty for none; a change forgets every cached asset.
  void set_fixture_root(std::filesystem::path folder);
  // The folder by the rule above; `executable` is argv[0] (may be empty).
  static std::filesystem::path find_root(std::string_view executable);

  // Registers (or replaces) the loader of the asset kind T.
  template <class T>
  void register_loader(
      std::function<std::shared_ptr<const T>(const std::filesystem::path&, std::string&)> load) {
    register_loader(type_key_of<T>(),
                    [load = std::move(load)](const std::filesystem::path& file, std::string& error) {
                      return std::shared_ptr<const void>(load(file, error));
                    });
  }
  void register_loader(TypeKey kind, Loader loader);

  // The file of a path written in scene data. Refuses empty and absolute paths, "..", backslashes,
  // and files that do not exist; `error` says why.
  std::optional<std::filesystem::path> locate(std::string_view relative_path, std::string& error) const;

  // What stands in for a file of kind T that is missing or cannot be read (a magenta checker,
  // silence), and how the error line says it is shown ("drawing a magenta stand-in").
  template <class T>
  void register_stand_in(std::shared_ptr<const T> stand_in, std::string shown_as) {
    register_stand_in(type_key_of<T>(), std::shared_ptr<const void>(std::move(stand_in)),
                      std::move(shown_as));
  }
  void register_stand_in(TypeKey kind, std::shared_ptr<const void> stand_in, std::string shown_as);

  // While set, a file that cannot be had is refused instead of replaced by its kind's stand-in, so the
  // asset check names every field that leads to it. The game itself keeps the stand-ins, so that a
  // broken art file never stops a scene from loading.
  void set_strict(bool strict) { strict_ = strict; }
  bool strict() const { return strict_; }

  // Loads an asset of kind `kind` once and keeps it; nullopt with `error` set when it cannot be had.
  // Outside strict mode a kind with a stand-in gets the stand-in instead, with one error line naming
  // the file and `requester` (who asked: a scene's object and field); later loads of the same file
  // get the stand-in silently.
  std::optional<LoadedAsset> load(TypeKey kind, std::string_view relative_path, std::string& error,
                                  std::string_view requester = {});

 private:
  struct Key {
    TypeKey kind;
    std::string path;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const noexcept {
      return std::hash<const void*>{}(key.kind) ^ (StringHash{}(key.path) * 31u);
    }
  };

  // The file's data from its loader (null data for a kind without one); nullopt with `error` set.
  std::optional<std::shared_ptr<const void>> read(TypeKey kind, const std::string& relative_path,
                                                  std::string& error) const;

  std::filesystem::path root_ = "assets";
  std::string requester_;  // who asked for the load in progress
  bool strict_ = false;
  std::filesystem::path fixture_root_;
  struct StandIn {
    std::shared_ptr<const void> data;
    std::string shown_as;
  };

  std::unordered_map<TypeKey, Loader> loaders_;
  std::unordered_map<TypeKey, StandIn> stand_ins_;
  struct Entry {
    std::shared_ptr<const void> data;
    // Loaded in strict mode: a lenient load may hold stand-ins (itself or inside, as a material's
    // texture), so a strict load reads the file again.
    bool strict = false;
  };
  std::unordered_map<Key, Entry, KeyHash> cache_;
};

}  // namespace hm::engine
