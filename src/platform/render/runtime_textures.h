#pragma once
// Pictures made while the game runs (downloads) that UI images show. The UI's draw list names
// textures by path; a runtime picture gets a name starting with kPrefix, which no asset file is
// looked up under, and the painter finds it here. Holders remove their names when done.

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/texture.h"

namespace hm::render {

class RuntimeTextures {
 public:
  static constexpr std::string_view kPrefix = "runtime:";

  // Keeps `texture` under a new name and returns the name.
  static std::string add(std::shared_ptr<const Texture> texture);
  static void remove(std::string_view name);
  // The picture of a name, or null (a name already removed, or not a runtime name).
  static std::shared_ptr<const Texture> find(std::string_view name);
  static bool is_runtime_name(std::string_view path) { return path.starts_with(kPrefix); }
  static std::size_t size();
};

}  // namespace hm::render
