/*
 * Reads a JSON material by starting from the default Material and overwriting just the entries
 * that are present. The helpers return true and leave `out` alone for an absent key, and return
 * false with `error` set for a bad one. The texture comes last, so a faulty colour or flag stops
 * the parse before any lookup is made.
 */
#include "platform/render/material.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace hm::render {

using Json = nlohmann::json;

namespace {

bool read_color(const Json& root, const char* key, engine::Color& out, std::string& error) {
  const auto found = root.find(key);
  if (found == root.end()) return true;
  if (!found->is_array() || found->size() < 3 || found->size() > 4) {
    error = std::string("\"") + key + "\" must be [r, g, b] or [r, g, b, a]";
    return false;
  }
  // Alpha starts at 1, so [0.5, 0.2, 0.1] is opaque. `out` is assigned only after every channel
  // has passed, so a failure leaves it as it was.
  float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  for (std::size_t i = 0; i < found->size(); ++i) {
    const Json& value = (*found)[i];
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
      error = std::string("\"") + key + "\" holds something that is not a finite number";
      return false;
    }
    channels[i] = value.get<float>();
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

bool read_flag(const Json& root, const char* key, bool& out, std::string& error) {
  const auto found = root.find(key);
  if (found == root.end()) return true;
  // Only JSON's own true and false pass; 1 and "true" are refused.
  if (!found->is_boolean()) {
    error = std::string("\"") + key + "\" must be true or false";
    return false;
  }
  out = found->get<bool>();
  return true;
}

}  // namespace

std::optional<Material> Material::parse_json(const std::string_view text, const TextureLookup& textures,
                                             std::string& error) {
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  Material material;
  if (!read_color(root, "color", material.color, error) ||
      !read_color(root, "emission", material.emission, error) ||
      !read_flag(root, "lit", material.lit, error) ||
      !read_flag(root, "transparent", material.transparent, error)) {
    return std::nullopt;
  }
  if (const auto texture = root.find("texture"); texture != root.end()) {
    if (!texture->is_string()) {
      error = "\"texture\" must be a path under assets/";
      return std::nullopt;
    }
    std::string fault;
    // `textures` must hold a callable when this entry is present, since calling an empty
    // std::function throws. An empty result fails the whole material instead of falling back to
    // plain colour.
    material.texture = textures(texture->get<std::string>(), fault);
    if (!material.texture) {
      error = "texture \"" + texture->get<std::string>() + "\": " + fault;
      return std::nullopt;
    }
  }
  return material;
}

}  // namespace hm::render
