/*
 * Keeps runtime pictures in one process-wide map from generated name to shared texture; no lock
 * guards it, so calls must not overlap between threads.
 */
#include "platform/render/runtime_textures.h"

#include <cstdint>
#include <unordered_map>

#include "platform/engine/string_hash.h"

namespace hm::render {
namespace {

struct Store {
  std::unordered_map<std::string, std::shared_ptr<const Texture>, engine::StringHash, std::equal_to<>>
      textures;
  // Only ever counts up, so a removed name is not given out again and a stale one cannot find a
  // newer picture.
  std::uint64_t next = 1;
};

Store& store() {
  static Store instance;
  return instance;
}

}  // namespace

std::string RuntimeTextures::add(std::shared_ptr<const Texture> texture) {
  std::string name = std::string(kPrefix) + std::to_string(store().next++);
  store().textures.emplace(name, std::move(texture));
  return name;
}

void RuntimeTextures::remove(const std::string_view name) {
  const auto found = store().textures.find(name);
  if (found != store().textures.end()) store().textures.erase(found);
}

// The caller shares ownership, so a picture it holds outlives its removal from the map.
std::shared_ptr<const Texture> RuntimeTextures::find(const std::string_view name) {
  const auto found = store().textures.find(name);
  return found == store().textures.end() ? nullptr : found->second;
}

std::size_t RuntimeTextures::size() {
  return store().textures.size();
}

}  // namespace hm::render
