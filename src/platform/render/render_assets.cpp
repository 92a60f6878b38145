#include "platform/render/render_assets.h"

#include "platform/engine/asset_cache.h"
#include "platform/render/file_bytes.h"
#include "platform/render/material.h"
#include "platform/render/mesh_file.h"
#include "platform/render/stand_ins.h"

namespace hm::render {
namespace {

// Largest material file read, bytes; materials are a few lines.
constexpr std::size_t kMaxMaterialFileBytes = 1u << 20;

constexpr const char* kShownAsStandIn = "drawing a magenta stand-in";

// Names the material as the one asking, so that a message about the texture can point to the file
// that refers to it.
engine::Asset<Texture> texture_from_cache(engine::AssetCache& cache, const std::string_view path,
                                          const std::filesystem::path& material, std::string& error) {
  std::optional<engine::LoadedAsset> loaded =
      cache.load(engine::type_key_of<Texture>(), path, error, "Material " + material.generic_string());
  if (!loaded || loaded->data == nullptr) {
    // Keeps a reason the cache gave and supplies one only when there is none.
    if (error.empty()) error = "no texture loader";
    return {};
  }
  return engine::Asset<Texture>(std::move(loaded->path),
                                std::static_pointer_cast<const Texture>(loaded->data));
}

std::shared_ptr<const Material> make_stand_in_material() {
  auto material = std::make_shared<Material>();
  material->texture = engine::Asset<Texture>("", stand_in_texture());
  return material;
}

}  // namespace

// Loaders refuse what they cannot read; the cache puts the stand-ins in its place (or, checking the
// assets, reports it) with the line that names the file and who asked for it.
void register_render_assets(engine::AssetCache& cache) {
  cache.register_stand_in<Mesh>(stand_in_mesh(), kShownAsStandIn);
  cache.register_stand_in<Texture>(stand_in_texture(), kShownAsStandIn);
  cache.register_stand_in<Material>(make_stand_in_material(), kShownAsStandIn);
  cache.register_loader<Mesh>(
      [](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<const Mesh> {
        std::optional<Mesh> mesh = load_mesh_file(file, error);
        if (!mesh) return nullptr;
        return std::make_shared<const Mesh>(std::move(*mesh));
      });
  cache.register_loader<Texture>(
      [](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<const Texture> {
        std::optional<Texture> texture = Texture::load_file(file, error);
        if (!texture) return nullptr;
        return std::make_shared<const Texture>(std::move(*texture));
      });
  cache.register_loader<Material>(
      [&cache](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<const Material> {
        const std::optional<std::string> text = read_file_bytes(file, kMaxMaterialFileBytes, error);
        if (!text) return nullptr;
        // Holds references to this call's file path and so is usable only during the parse below.
        const auto textures = [&cache, &file](const std::string_view path, std::string& fault) {
          return texture_from_cache(cache, path, file, fault);
        };
        std::optional<Material> material = Material::parse_json(*text, textures, error);
        if (!material) return nullptr;
        return std::make_shared<const Material>(std::move(*material));
      });
}

}  // namespace hm::render
