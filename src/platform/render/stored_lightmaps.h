#pragma once
// Occlusion lightmaps baked ahead of time (`hollowmarch --bake-lightmaps`) for the places, levels and
// scenes the game ships, so that a level starts without a pause for its bake. Under assets/lightmaps/:
//
//   scenes.json        {"GamePlay": ["levels/places/farm", "levels/level_00", ...], ...}: the units
//                      each scene can show
//   UNIT.json          one unit (a place, a level, a scene's own scenery): the fingerprint of what it
//                      was baked from, its atlases, and one entry per still renderer it lights
//   UNIT_N.png         its atlases, grey
//
// A renderer takes a stored patch when a unit of the current scene holds an entry with its mesh
// file, the same mesh data (a hash) and the same world placement (within a millimetre); anything
// else is baked while the game runs. Units load with their scene; an atlas is read when the first
// renderer that samples it shows up.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/render/lightmap_settings.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/occlusion_bake.h"

namespace hm::render {

class StoredLightmaps {
 public:
  // Raise it when the bake itself changes what it makes: every stored unit is then stale.
  static constexpr int kBakeVersion = 1;

  struct Entry {
    std::string mesh;  // the mesh file
    std::uint64_t mesh_hash = 0;
    std::array<float, 12> placement{};  // the world placement's 3 x 4 columns
    int atlas = 0;
    engine::Vec2 scale{1.0f, 1.0f};
    engine::Vec2 offset{0.0f, 0.0f};
  };
  struct Unit {
    std::string name;                         // "levels/places/farm"
    std::string fingerprint;                  // of what it was baked from
    std::vector<std::string> atlases;         // asset paths of its pictures
    std::vector<std::uint64_t> atlas_hashes;  // of their grey levels
    std::vector<Entry> entries;
  };

  // What a unit is baked from, as a hash: the bake's version and settings, then each receiver and
  // occluder (mesh file, mesh data, placement to a tenth of a millimetre).
  static std::string fingerprint(std::span<const BakeSurface> receivers,
                                 std::span<const BakeSurface> occluders,
                                 const OcclusionBakeSettings& settings);
  static std::uint64_t mesh_hash(const Mesh& mesh);
  static std::uint64_t grey_hash(const Image& image);
  // The unit a bake of `receivers` makes: its entries and atlas names (the pictures are the result's).
  static Unit unit_of(std::string name, std::string fingerprint, std::span<const BakeSurface> receivers,
                      const BakeResult& result);
  // Writes the unit's file and its atlases under `assets`; false with `error`.
  static bool write(const Unit& unit, const BakeResult& result, const std::filesystem::path& assets,
                    std::string& error);
  // Reads a unit file; nullopt with `error` when it is missing or damaged.
  static std::optional<Unit> read(const std::filesystem::path& assets, std::string_view name,
                                  std::string& error);
  static std::filesystem::path unit_file(const std::filesystem::path& assets, std::string_view name);
  static std::filesystem::path index_file(const std::filesystem::path& assets);

  // Gives the renderers of `renderers` that a unit of `scene` knows their stored patch and removes
  // them from the list. Loads the scene's units when the scene is new; returns how many took a patch.
  int apply(std::vector<MeshRenderer*>& renderers, std::string_view scene);

 private:
  struct Loaded {
    Unit unit;
    std::unordered_multimap<std::string, std::size_t> by_key;  // mesh file and rounded position
    std::vector<std::shared_ptr<const Texture>> pictures;      // read on first use
    std::vector<int> sets;  // each atlas's set in the scene's list, -1 none
    bool broken = false;    // a picture could not be read
  };

  void load_scene(std::string_view scene);
  int set_for(Loaded& loaded, int atlas, LightmapSettings& into);
  std::uint64_t hash_of(const Mesh& mesh);
  std::shared_ptr<const Mesh> unwrapped(const engine::Asset<Mesh>& mesh);

  std::string scene_;
  bool index_read_ = false;
  std::map<std::string, std::vector<std::string>, std::less<>> index_;
  std::vector<Loaded> units_;
  engine::Handle<LightmapSettings> sets_;  // the scene list the units' sets were added to
  std::unordered_map<const Mesh*, std::uint64_t> mesh_hashes_;
  std::unordered_map<const Mesh*, std::shared_ptr<const Mesh>> unwrapped_;
};

}  // namespace hm::render
