/*
 * Writes occlusion lightmaps baked ahead of time to disk as units, and gives them back to matching
 * renderers when a scene shows up. On the baking side unit_of describes a bake result and write
 * saves its pictures and JSON. On the game side apply loads the scene's units when the scene
 * changes, matches renderers by mesh path, placement and mesh hash, and has set_for add the needed
 * atlas to the scene's LightmapSettings. Whatever is missing, damaged or changed is left in the
 * caller's list to be baked while the game runs.
 */
#include "platform/render/stored_lightmaps.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/asset_cache.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/render/lightmap_unwrap.h"

namespace hm::render {
namespace {

using Json = nlohmann::json;

// Allowed difference in each of the twelve placement numbers, so it limits rotation and scale as
// well as position.
constexpr float kPlacementTolerance = 1e-3f;

// 64-bit FNV-1a: each byte is XORed in and the result multiplied by the prime. Hashes are stored
// in the unit files, so a change to this class makes every stored one fail to match.
class Fnv {
 public:
  void bytes(const void* data, std::size_t size) {
    const auto* at = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ at[i]) * 0x100000001b3ULL;
  }
  // Hashes the raw bytes of the value, so its width counts and a type with padding bytes must not
  // be passed.
  template <class T>
  void add(const T& value) {
    bytes(&value, sizeof(value));
  }
  // The length goes in first, so that "ab" then "c" differs from "a" then "bc".
  void text(std::string_view s) {
    add(s.size());
    bytes(s.data(), s.size());
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

// Sixteen digits padded with zeros, plus the terminator: 255 becomes 00000000000000ff.
std::string hex(const std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// Text that is not hexadecimal gives 0 instead of an exception, so a garbled hash shows up later
// as a mismatch.
std::uint64_t from_hex(const std::string& text) {
  return std::strtoull(text.c_str(), nullptr, 16);
}

// Keeps the top three rows of each column and drops the fourth. Column 3, the position, lands in
// elements 9 to 11, which the key building relies on.
std::array<float, 12> columns_of(const Mat4& m) {
  std::array<float, 12> out{};
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 3; ++r) out[static_cast<std::size_t>(c * 3 + r)] = m.m[c * 4 + r];
  return out;
}

Mat4 placement_of(const MeshRenderer& renderer) {
  const engine::Transform& t = renderer.transform();
  return Mat4::trs(t.position(), t.rotation(), t.lossy_scale());
}

// Mesh file and position rounded to centimetres: where a renderer's entries are looked for.
std::string key_of(std::string_view mesh, const float x, const float y, const float z) {
  // An x of 1.234 adds "|123" to the key. The key only narrows the search; apply then compares the
  // full placement.
  std::string key(mesh);
  for (const float v : {x, y, z}) key += '|' + std::to_string(std::lround(v * 100.0f));
  return key;
}

// Unit names come from the game's own files, but still never reach outside the lightmaps folder.
bool safe_name(std::string_view name) {
  // Slashes further in are allowed, as atlas paths such as lightmaps/town_0.png need them. Two
  // dots in a row are refused even inside a word.
  return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos &&
         name.find('\\') == std::string_view::npos;
}

}  // namespace

// Covers the positions, indices and lightmap coordinates, each after its count; other vertex data
// can change without voiding a bake. A mesh given lightmap coordinates hashes differently from its
// original, so apply has to match renderers before it swaps such a copy in.
std::uint64_t StoredLightmaps::mesh_hash(const Mesh& mesh) {
  Fnv h;
  h.add(mesh.positions.size());
  h.bytes(mesh.positions.data(), mesh.positions.size() * sizeof(engine::Vec3));
  h.add(mesh.indices.size());
  h.bytes(mesh.indices.data(), mesh.indices.size() * sizeof(std::uint32_t));
  h.add(mesh.lightmap_uvs.size());
  h.bytes(mesh.lightmap_uvs.data(), mesh.lightmap_uvs.size() * sizeof(engine::Vec2));
  return h.value();
}

std::uint64_t StoredLightmaps::grey_hash(const Image& image) {
  Fnv h;
  h.add(image.width);
  h.add(image.height);
  // Takes one byte in four, the red one, since the pictures are stored as grey. Width and height
  // go in first, so the same bytes in another shape do not match.
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) h.add(image.rgba[i]);
  return h.value();
}

// Sums up a bake's inputs in one text, so that a changed input shows as a different fingerprint.
// The order of the surfaces counts. A new setting that affects the bake has to be added here, or
// changing it would leave the fingerprint as it was.
std::string StoredLightmaps::fingerprint(const std::span<const BakeSurface> receivers,
                                         const std::span<const BakeSurface> occluders,
                                         const OcclusionBakeSettings& settings) {
  Fnv h;
  h.add(kBakeVersion);
  h.add(settings.texels_per_unit);
  h.add(settings.min_patch);
  h.add(settings.max_patch);
  h.add(settings.atlas_size);
  h.add(settings.max_atlases);
  h.add(settings.rays);
  h.add(settings.ray_length);
  h.add(settings.strength);
  for (const auto& list : {receivers, occluders}) {
    h.add(list.size());
    for (const BakeSurface& surface : list) {
      h.text(surface.mesh.path());
      h.add(surface.mesh.get() != nullptr ? mesh_hash(*surface.mesh.get()) : 0);
      // Rounded, so that the last bit of a placement worked out by another build does not count.
      for (const float v : columns_of(surface.placement)) h.add(std::llround(static_cast<double>(v) * 1e4));
      h.add(surface.mirrored);
    }
  }
  return hex(h.value());
}

// Receivers and patches are paired by position, so the result must come from a bake of these same
// receivers in the same order.
StoredLightmaps::Unit StoredLightmaps::unit_of(std::string name, std::string fingerprint,
                                               const std::span<const BakeSurface> receivers,
                                               const BakeResult& result) {
  Unit unit;
  unit.name = std::move(name);
  unit.fingerprint = std::move(fingerprint);
  for (std::size_t a = 0; a < result.atlases.size(); ++a) {
    // Relative to the assets folder: atlas 1 of unit town becomes lightmaps/town_1.png.
    unit.atlases.push_back("lightmaps/" + unit.name + "_" + std::to_string(a) + ".png");
    unit.atlas_hashes.push_back(grey_hash(result.atlases[a]->image));
  }
  for (std::size_t r = 0; r < receivers.size() && r < result.patches.size(); ++r) {
    const BakeSurface& receiver = receivers[r];
    // A receiver without a mesh has nothing to match later and gets no entry, but its place still
    // counts in the pairing.
    if (receiver.mesh.get() == nullptr) continue;
    const BakedPatch& patch = result.patches[r];
    unit.entries.push_back({receiver.mesh.path(), mesh_hash(*receiver.mesh.get()),
                            columns_of(receiver.placement), patch.atlas, patch.scale, patch.offset});
  }
  return unit;
}

std::filesystem::path StoredLightmaps::unit_file(const std::filesystem::path& assets,
                                                 const std::string_view name) {
  return assets / "lightmaps" / (std::string(name) + ".json");
}

std::filesystem::path StoredLightmaps::index_file(const std::filesystem::path& assets) {
  return assets / "lightmaps" / "scenes.json";
}

// Saves the pictures first and the JSON last, so a picture that fails to save stops the call
// before the JSON is touched. On failure error says why.
bool StoredLightmaps::write(const Unit& unit, const BakeResult& result, const std::filesystem::path& assets,
                            std::string& error) {
  if (!safe_name(unit.name)) {
    error = "'" + unit.name + "' is not a unit name";
    return false;
  }
  const std::filesystem::path file = unit_file(assets, unit.name);
  std::error_code ec;
  // The error code is not looked at: if the folder cannot be made, the saves below fail and report
  // it.
  std::filesystem::create_directories(file.parent_path(), ec);
  Json atlases = Json::array();
  for (std::size_t a = 0; a < unit.atlases.size() && a < result.atlases.size(); ++a) {
    Image grey = result.atlases[a]->image;
    if (!grey.save_grey_png(assets / unit.atlases[a], error)) return false;
    atlases.push_back({{"file", unit.atlases[a]}, {"grey_hash", hex(unit.atlas_hashes[a])}});
  }
  Json renderers = Json::array();
  for (const Entry& e : unit.entries) {
    renderers.push_back({{"mesh", e.mesh},
                         {"mesh_hash", hex(e.mesh_hash)},
                         {"placement", e.placement},
                         {"atlas", e.atlas},
                         {"scale", {e.scale.x, e.scale.y}},
                         {"offset", {e.offset.x, e.offset.y}}});
  }
  const Json json = {{"comment", "Occlusion lightmaps baked ahead of time by hollowmarch --bake-lightmaps."},
                     {"unit", unit.name},
                     {"fingerprint", unit.fingerprint},
                     {"atlases", atlases},
                     {"renderers", renderers}};
  std::ofstream out(file, std::ios::binary);
  out << json.dump(1) << '\n';
  // Catches a file that could not be opened as well as a failed write, since both leave the stream
  // in a failed state.
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

// Gives a complete unit or none. A missing key or a value of the wrong type throws inside the try
// block and comes back as an error text, so no half-read unit reaches the caller.
std::optional<StoredLightmaps::Unit> StoredLightmaps::read(const std::filesystem::path& assets,
                                                           const std::string_view name, std::string& error) {
  if (!safe_name(name)) {
    error = "'" + std::string(name) + "' is not a unit name";
    return std::nullopt;
  }
  const std::filesystem::path file = unit_file(assets, name);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "lightmaps/" + std::string(name) + ".json is missing";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    const Json json = Json::parse(text.str());
    Unit unit;
    unit.name = json.at("unit").get<std::string>();
    unit.fingerprint = json.at("fingerprint").get<std::string>();
    // The atlases have to be read before the renderers, whose atlas numbers are checked against
    // this list.
    for (const Json& atlas : json.at("atlases")) {
      const std::string picture = atlas.at("file").get<std::string>();
      if (!safe_name(picture)) throw std::runtime_error("an atlas path leaves the assets folder");
      unit.atlases.push_back(picture);
      unit.atlas_hashes.push_back(from_hex(atlas.at("grey_hash").get<std::string>()));
    }
    for (const Json& r : json.at("renderers")) {
      Entry e;
      e.mesh = r.at("mesh").get<std::string>();
      e.mesh_hash = from_hex(r.at("mesh_hash").get<std::string>());
      e.placement = r.at("placement").get<std::array<float, 12>>();
      e.atlas = r.at("atlas").get<int>();
      const auto scale = r.at("scale").get<std::array<float, 2>>();
      const auto offset = r.at("offset").get<std::array<float, 2>>();
      e.scale = {scale[0], scale[1]};
      e.offset = {offset[0], offset[1]};
      // Only the upper end is checked, because a negative number is valid: it marks a renderer
      // that got no patch.
      if (e.atlas >= static_cast<int>(unit.atlases.size()))
        throw std::runtime_error("an entry names no atlas");
      unit.entries.push_back(std::move(e));
    }
    return unit;
  } catch (const std::exception& fault) {
    error = "lightmaps/" + std::string(name) + ".json is damaged (" + fault.what() + ")";
    return std::nullopt;
  }
}

// Replaces the loaded units with those listed for the scene. The pictures are not read here but in
// set_for, when a renderer first needs one.
void StoredLightmaps::load_scene(const std::string_view scene) {
  scene_ = std::string(scene);
  units_.clear();
  // Both caches are keyed by mesh address, which a different mesh may take over once the old
  // scene's meshes are freed.
  mesh_hashes_.clear();
  unwrapped_.clear();
  const std::filesystem::path& assets = engine::AssetCache::instance().root();
  if (!index_read_) {
    // Set before the file is opened, so a missing or damaged index is tried once and not again for
    // each scene.
    index_read_ = true;
    std::ifstream in(index_file(assets), std::ios::binary);
    if (!in) return;  // nothing baked ahead: everything bakes while the game runs
    try {
      const Json json = Json::parse(in);
      for (const auto& [name, units] : json.items()) index_[name] = units.get<std::vector<std::string>>();
    } catch (const std::exception& fault) {
      engine::Log::error(std::string("lightmaps/scenes.json is damaged (") + fault.what() +
                         "); baking every lightmap while the game runs");
      // Drops the scenes read before the fault, so a damaged index counts as empty and not as half
      // a list.
      index_.clear();
    }
  }
  const auto listed = index_.find(scene);
  if (listed == index_.end()) return;
  for (const std::string& name : listed->second) {
    std::string error;
    std::optional<Unit> unit = read(assets, name, error);
    // One bad unit is skipped and the others of the scene still load.
    if (!unit) {
      engine::Log::error(error + "; its renderers are baked while the game runs");
      continue;
    }
    Loaded& loaded = units_.emplace_back();
    loaded.unit = std::move(*unit);
    loaded.pictures.resize(loaded.unit.atlases.size());
    // -1 means the atlas is not yet in the scene's LightmapSettings.
    loaded.sets.assign(loaded.unit.atlases.size(), -1);
    for (std::size_t e = 0; e < loaded.unit.entries.size(); ++e) {
      const Entry& entry = loaded.unit.entries[e];
      loaded.by_key.emplace(key_of(entry.mesh, entry.placement[9], entry.placement[10], entry.placement[11]),
                            e);
    }
  }
}

// Hashes a mesh once and remembers it by address until the next load_scene, so a mesh must not
// change its content in between.
std::uint64_t StoredLightmaps::hash_of(const Mesh& mesh) {
  const auto found = mesh_hashes_.find(&mesh);
  if (found != mesh_hashes_.end()) return found->second;
  return mesh_hashes_[&mesh] = mesh_hash(mesh);
}

// Renderers that share a mesh also share one copy with lightmap coordinates, looked up by the
// original's address. The mesh must not be null.
std::shared_ptr<const Mesh> StoredLightmaps::unwrapped(const engine::Asset<Mesh>& mesh) {
  std::shared_ptr<const Mesh>& copy = unwrapped_[mesh.get()];
  if (copy == nullptr) copy = std::make_shared<const Mesh>(with_lightmap_uvs(*mesh.get()));
  return copy;
}

// Returns the index of the atlas in the scene's LightmapSettings, adding it on first use, or -1
// when its picture cannot be used. atlas must not be negative; apply sorts those out beforehand.
int StoredLightmaps::set_for(Loaded& loaded, const int atlas, LightmapSettings& into) {
  if (sets_.get() != &into) {
    // A new scene list (the scene was loaded again): the units' sets must be added to it afresh.
    for (Loaded& unit : units_) unit.sets.assign(unit.sets.size(), -1);
    sets_ = engine::Handle<LightmapSettings>(&into);
  }
  const auto a = static_cast<std::size_t>(atlas);
  if (loaded.sets[a] >= 0) return loaded.sets[a];
  // One bad picture rules out the unit's atlases not yet added. Those already added were returned
  // above and stay in use.
  if (loaded.broken) return -1;
  if (loaded.pictures[a] == nullptr) {
    std::string error;
    std::optional<Texture> picture =
        Texture::load_file(engine::AssetCache::instance().root() / loaded.unit.atlases[a], error);
    // A picture that loads but differs from the one baked is refused too, as its patches may no
    // longer fit the entries.
    if (!picture || grey_hash(picture->image) != loaded.unit.atlas_hashes[a]) {
      engine::Log::error(
          "Lightmap " + loaded.unit.atlases[a] + " " +
          (picture ? std::string("is not the one baked") : "could not be read (" + error + ")") +
          "; the renderers of " + loaded.unit.name + " are baked while the game runs");
      loaded.broken = true;
      return -1;
    }
    // Without clamping, filtering at the border would mix in texels from the opposite edge.
    picture->wrap = TextureWrap::clamp;
    loaded.pictures[a] = std::make_shared<const Texture>(std::move(*picture));
  }
  // The index is taken before the push: with two sets already there, the new one becomes set 2.
  loaded.sets[a] = static_cast<int>(into.sets.size());
  into.sets.push_back({engine::Asset<Texture>(loaded.unit.atlases[a], loaded.pictures[a]), {}});
  return loaded.sets[a];
}

// Gives stored lightmaps to the renderers it can match and removes those from the list, so what
// remains is what still has to be baked. Works in two passes: the first collects every matching
// entry and counts votes per unit, the second applies the best match for each renderer. Returns
// how many got a lightmap. Renderers passed in need a mesh.
int StoredLightmaps::apply(std::vector<MeshRenderer*>& renderers, const std::string_view scene) {
  if (!index_read_ || scene != scene_) load_scene(scene);
  if (units_.empty() || renderers.empty()) return 0;
  struct Candidate {
    std::size_t renderer, unit, entry;
  };
  std::vector<Candidate> candidates;
  std::vector<std::size_t> votes(units_.size(), 0);
  for (std::size_t r = 0; r < renderers.size(); ++r) {
    const MeshRenderer& renderer = *renderers[r];
    const Mat4 placement = placement_of(renderer);
    const std::array<float, 12> columns = columns_of(placement);
    const std::string key = key_of(renderer.mesh.path(), columns[9], columns[10], columns[11]);
    for (std::size_t u = 0; u < units_.size(); ++u) {
      const auto [first, last] = units_[u].by_key.equal_range(key);
      for (auto it = first; it != last; ++it) {
        const Entry& entry = units_[u].unit.entries[it->second];
        bool close = true;
        for (std::size_t i = 0; i < 12 && close; ++i)
          close = std::fabs(entry.placement[i] - columns[i]) <= kPlacementTolerance;
        // The hash comes last because it is the costly check; it catches a mesh file changed since
        // the bake.
        if (!close || entry.mesh_hash != hash_of(*renderer.mesh.get())) continue;
        candidates.push_back({r, u, it->second});
        // Votes count matches in this call only, so the units compete on the renderers that have
        // just appeared.
        ++votes[u];
      }
    }
  }
  if (candidates.empty()) return 0;
  // The same piece at the same place can stand in more than one unit (two levels of one place): the
  // unit that knows most of what just showed up is the one that shows.
  std::vector<const Candidate*> best(renderers.size(), nullptr);
  for (const Candidate& c : candidates) {
    // With 3 votes for one unit and 40 for another, a renderer found in both takes the second. On
    // a tie the unit loaded first stays. The pointers hold because candidates no longer grows.
    if (best[c.renderer] == nullptr || votes[c.unit] > votes[best[c.renderer]->unit]) best[c.renderer] = &c;
  }
  LightmapSettings& into = LightmapSettings::for_current_scene();
  int taken = 0;
  std::size_t kept = 0;
  for (std::size_t r = 0; r < renderers.size(); ++r) {
    MeshRenderer* renderer = renderers[r];
    bool matched = false;
    if (const Candidate* c = best[r]) {
      Loaded& loaded = units_[c->unit];
      const Entry& entry = loaded.unit.entries[c->entry];
      if (entry.atlas < 0) {
        // Taken off the list so that it is not baked again, but not counted in the result.
        matched = true;  // baked ahead, and it got no patch then either
      } else if (const int set = set_for(loaded, entry.atlas, into); set >= 0) {
        // The patch needs lightmap coordinates, so a mesh without them is swapped for the
        // unwrapped copy under the same path. This happens only once the atlas is in place, so a
        // failed picture leaves the renderer untouched.
        if (renderer->mesh->lightmap_uvs.empty())
          renderer->mesh = engine::Asset<Mesh>(renderer->mesh.path(), unwrapped(renderer->mesh));
        renderer->lightmap_index = set;
        renderer->lightmap_scale = entry.scale;
        renderer->lightmap_offset = entry.offset;
        matched = true;
        ++taken;
      }
    }
    // Closes the gaps in place and keeps the order: {a, b, c} with b matched becomes {a, c}. kept
    // never runs ahead of r, so no unread entry is overwritten.
    if (!matched) renderers[kept++] = renderer;
  }
  renderers.resize(kept);
  return taken;
}

}  // namespace hm::render
