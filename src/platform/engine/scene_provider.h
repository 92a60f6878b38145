#pragma once
// Builds a scene's objects into the World when the World loads a scene by name.

#include <string>
#include <string_view>

namespace hm::engine {

class World;

class SceneProvider {
 public:
  virtual ~SceneProvider() = default;
  // The canonical name of a known scene, matched without regard to case; empty when unknown.
  virtual std::string canonical_name(std::string_view name) const = 0;
  // Builds the scene's objects; false (with an error logged) when the scene could not be built.
  virtual bool build(World& world, const std::string& canonical_name) = 0;
};

}  // namespace hm::engine
