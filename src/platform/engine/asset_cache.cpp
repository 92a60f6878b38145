#include "platform/engine/asset_cache.h"

#include <cstdlib>
#include <system_error>

#include "platform/engine/log.h"

namespace hm::engine {

AssetCache& AssetCache::instance() {
  static AssetCache cache;
  return cache;
}

void AssetCache::set_root(std::filesystem::path root) {
  root_ = std::move(root);
  cache_.clear();
}

void AssetCache::set_fixture_root(std::filesystem::path folder) {
  // Setting the same folder again keeps the cache, so repeated calls cost no reloads.
  if (folder == fixture_root_) return;
  fixture_root_ = std::move(folder);
  cache_.clear();
}

std::filesystem::path AssetCache::find_root(std::string_view executable) {
  // An empty HM_ASSETS counts as unset.
  if (const char* env = std::getenv("HM_ASSETS"); env != nullptr && *env != '\0') return env;
  std::error_code ec;
  if (!executable.empty()) {
    const std::filesystem::path beside = std::filesystem::path(executable).parent_path() / "assets";
    if (std::filesystem::is_directory(beside, ec)) return beside;
  }
  return "assets";
}

void AssetCache::register_loader(TypeKey kind, Loader loader) {
  loaders_[kind] = std::move(loader);
  // Entries of this kind may hold null data from before it had a loader, or the old loader's
  // results, so they are dropped; other kinds stay.
  for (auto it = cache_.begin(); it != cache_.end();) {
    it = it->first.kind == kind ? cache_.erase(it) : std::next(it);
  }
}

std::optional<std::filesystem::path> AssetCache::locate(std::string_view relative_path,
                                                        std::string& error) const {
  if (relative_path.empty()) {
    error = "the path is empty";
    return std::nullopt;
  }
  // Scene data is shared between machines and may come from outside: it names files inside the
  // assets folder only.
  const std::filesystem::path relative(relative_path);
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory() ||
      relative_path.find('\\') != std::string_view::npos) {
    error =
        "'" + std::string(relative_path) + "' must be a path relative to the assets folder, written with '/'";
    return std::nullopt;
  }
  // Compares whole path parts: "a/../b" is refused although it stays inside, while "a..b" is
  // accepted.
  for (const auto& part : relative) {
    if (part == "..") {
      error = "'" + std::string(relative_path) + "' must not leave the assets folder ('..')";
      return std::nullopt;
    }
  }
  std::filesystem::path file = root_ / relative;
  std::error_code ec;
  // The assets folder wins when both folders hold the file.
  if (!std::filesystem::is_regular_file(file, ec) && !fixture_root_.empty()) file = fixture_root_ / relative;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "the file '" + std::string(relative_path) + "' is missing from " + root_.string();
    return std::nullopt;
  }
  return file;
}

void AssetCache::register_stand_in(TypeKey kind, std::shared_ptr<const void> stand_in, std::string shown_as) {
  stand_ins_[kind] = {std::move(stand_in), std::move(shown_as)};
}

std::optional<LoadedAsset> AssetCache::load(TypeKey kind, std::string_view relative_path, std::string& error,
                                            std::string_view requester) {
  // The key is the path as spelled, so "a.png" and "./a.png" are cached separately.
  const Key key{kind, std::string(relative_path)};
  const auto cached = cache_.find(key);
  // A strict entry serves both modes; a lenient one serves only lenient loads.
  if (cached != cache_.end() && (cached->second.strict || !strict_))
    return LoadedAsset{key.path, cached->second.data};
  // A load inside a load (a material's texture) names who asked for the outer one as well.
  const std::string outer = std::move(requester_);
  // Joins the names, as in "door.material, texture" for a texture loaded inside a material; if
  // either is empty, the other stands alone.
  const std::string who = outer.empty() || requester.empty() ? outer + std::string(requester)
                                                             : outer + ", " + std::string(requester);
  requester_ = who;
  // The loader may call load again and change cache_, so `cached` must not be used past this
  // point.
  std::optional<std::shared_ptr<const void>> data = read(kind, key.path, error);
  requester_ = outer;
  if (!data) {
    const auto found = stand_ins_.find(kind);
    // Failures returned here are not cached, so a later load tries the file again.
    if (strict_ || found == stand_ins_.end()) return std::nullopt;
    Log::error((who.empty() ? std::string() : who + ": ") + error + "; " + found->second.shown_as);
    data = found->second.data;
  }
  cache_.insert_or_assign(key, Entry{*data, strict_});
  return LoadedAsset{key.path, std::move(*data)};
}

std::optional<std::shared_ptr<const void>> AssetCache::read(TypeKey kind, const std::string& relative_path,
                                                            std::string& error) const {
  const auto file = locate(relative_path, error);
  if (!file) return std::nullopt;
  const auto loader = loaders_.find(kind);
  // This is success with null data, an optional that holds a null pointer, and differs from
  // nullopt, which means failure.
  if (loader == loaders_.end()) return std::shared_ptr<const void>();
  std::string reason;
  std::shared_ptr<const void> data = loader->second(*file, reason);
  if (data == nullptr) {
    error = "the file '" + relative_path + "' could not be read" + (reason.empty() ? "" : ": " + reason);
    return std::nullopt;
  }
  return data;
}

}  // namespace hm::engine
