#pragma once
// A scene-configured asset of kind T (a sound clip, mesh, material, texture or font), written in
// scene data as {"asset": "sounds/shot.ogg"}. The module that owns the kind registers its loader
// with the AssetCache; until one is registered the file is only checked and get() is null.

#include <memory>
#include <string>

#include "platform/engine/field_codec.h"

namespace hm::engine {

template <class T>
class Asset {
 public:
  Asset() = default;
  Asset(std::string path, std::shared_ptr<const T> data)
      : path_(path.empty() ? nullptr : std::make_shared<const std::string>(std::move(path))),
        data_(std::move(data)) {}

  const T* get() const { return data_.get(); }
  const T* operator->() const { return data_.get(); }
  explicit operator bool() const { return data_ != nullptr; }
  // Empty when the field names no asset.
  const std::string& path() const { return path_ ? *path_ : no_path(); }

 private:
  static const std::string& no_path() {
    static const std::string empty;
    return empty;
  }

  // Shared by the copies, as the data is: a level's clone copies hundreds of asset fields, and a copy
  // of a path would allocate.
  std::shared_ptr<const std::string> path_;
  std::shared_ptr<const T> data_;
};

template <class T>
struct FieldCodec<Asset<T>> {
  static bool read(Asset<T>& asset, const Json& json, FieldReadContext& context) {
    if (json.is_null()) {
      asset = {};
      return true;
    }
    auto loaded = context.resolve_asset(json, type_key_of<T>());
    if (!loaded) return false;
    asset = Asset<T>(std::move(loaded->path), std::static_pointer_cast<const T>(loaded->data));
    return true;
  }
  static Json write(const Asset<T>& asset) {
    return asset.path().empty() ? Json() : Json{{"asset", asset.path()}};
  }
  static void remap(Asset<T>&, const RemapTable&) {}
};

}  // namespace hm::engine
