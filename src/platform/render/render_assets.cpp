#include "platform/render/render_assets.h"

#include "platform/engine/asset_cache.h"
#include "platform/engine/log.h"
#include "platform/render/file_bytes.h"
#include "platform/render/material.h"
#include "platform/render/mesh_file.h"
#include "platform/render/stand_ins.h"

namespace hm::render {
namespace {

// Largest material file read, bytes; materials are a few lines.
constexpr std::size_t kMaxMaterialFileBytes = 1u << 20;

engine::Asset<Texture> texture_from_cache(engine::AssetCache& cache, const std::string_view path,
                                          std::string& error) {
  std::optional<engine::LoadedAsset> loaded = cache.load(engine::type_key_of<Texture>(), path, error);
  if (!loaded || loaded->data == nullptr) {
    if (error.empty()) error = "no texture loader";
    return {};
  }
  return engine::Asset<Texture>(std::move(loaded->path),
                                std::static_pointer_cast<const Texture>(loaded->data));
}

void report_stand_in(const char* kind, const std::filesystem::path& file, const std::string& reason) {
  engine::Log::error(std::string(kind) + " " + file.string() + " could not be read (" + reason +
                     "); drawing a magenta stand-in");
}

std::shared_ptr<const Material> stand_in_material(const std::filesystem::path& file,
                                                  const std::string& reason) {
  report_stand_in("Material", file, reason);
  auto material = std::make_shared<Material>();
  material->texture = engine::Asset<Texture>("", stand_in_texture());
  return material;
}

}  // namespace

void register_render_assets(engine::AssetCache& cache) {
  cache.register_loader<Mesh>(
      [](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<const Mesh> {
        std::optional<Mesh> mesh = load_mesh_file(file, error);
        if (mesh) return std::make_shared<const Mesh>(std::move(*mesh));
        if (engine::AssetCache::instance().strict()) return nullptr;
        report_stand_in("Mesh", file, error);
        return stand_in_mesh();
      });
  cache.register_loader<Texture>(
      [](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<const Texture> {
        std::optional<Texture> texture = Texture::load_file(file, error);
        if (texture) return std::make_shared<const Texture>(std::move(*texture));
        if (engine::AssetCache::instance().strict()) return nullptr;
        report_stand_in("Texture", file, error);
        return stand_in_texture();
      });
  cache.register_loader<Material>(
      [&cache](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<const Material> {
        const std::optional<std::string> text = read_file_bytes(file, kMaxMaterialFileBytes, error);
        if (!text) return cache.strict() ? nullptr : stand_in_material(file, error);
        const auto textures = [&cache](const std::string_view path, std::string& fault) {
          return texture_from_cache(cache, path, fault);
        };
        std::string fault;
        std::optional<Material> material = Material::parse_json(*text, textures, fault);
        if (!material && cache.strict()) {
          error = fault;
          return nullptr;
        }
        if (!material) return stand_in_material(file, fault);
        return std::make_shared<const Material>(std::move(*material));
      });
}

}  // namespace hm::render
