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
  // Reads and checks the scene's data without touching the live scene; false (with the problems
  // logged) when the scene would be refused, and then the World keeps the scene it has. Providers that
  // build scenes from code have nothing to check.
  virtual bool prepare(World& /*world*/, const std::string& /*canonical_name*/) { return true; }
  // Builds the scene's objects, from what prepare() checked when it was the same scene; false (with an
  // error logged) when the scene could not be built.
  virtual bool build(World& world, const std::string& canonical_name) = 0;
};

}  // namespace hm::engine
