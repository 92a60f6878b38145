// The render step's CPU side: gathering and batching a showroom frame with forty zombies of fifteen
// body parts each and every particle effect running, as the GPU renderer would submit it, counted in
// draw calls. Goals on this machine: 2 ms and 300 draw calls a frame, no allocation in a steady
// frame (an allocation fails the benchmark). And the load of the game's art from files (goal 1 s).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "platform/engine/asset_cache.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/particles/particle_frame_contributor.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/decal_pool.h"
#include "platform/render/light.h"
#include "platform/render/lightmap_settings.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/occlusion_bake.h"
#include "platform/render/primitive_meshes.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_system.h"
#include "platform/render/stored_lightmaps.h"

namespace hm::render {
namespace {

constexpr int kZombies = 40;
constexpr int kPartsPerZombie = 15;

// Draw calls the GPU renderer makes for `frame`: the shadow pass, the surfaces, the sky, the quads.
std::size_t draw_calls(const RenderFrame& frame) {
  std::size_t calls = frame.opaque_batches.size() + frame.transparent.size() + (frame.draw_sky ? 1 : 0);
  if (frame.sun.shadows) {
    for (const DrawBatch batch : frame.opaque_batches)
      calls += frame.opaque[batch.first].cast_shadows ? 1 : 0;
    calls += frame.shadow_batches.size();
  }
  calls += frame.decals.empty() ? 0 : 1;
  // Particles: one call per run of the same picture and blending (at most one per effect here).
  const Texture* texture = nullptr;
  bool additive = false;
  for (std::size_t i = 0; i < frame.billboards.size(); ++i) {
    const Billboard& b = frame.billboards[i];
    if (i == 0 || b.texture != texture || b.additive != additive) ++calls;
    texture = b.texture;
    additive = b.additive;
  }
  return calls;
}

class Showroom {
 public:
  Showroom() {
    engine::GameObject& eye = world_.create_object("Camera");
    eye.set_tag("MainCamera");
    eye.transform().set_position({0, 2, -12});
    camera_ = &eye.add_component<Camera>();
    engine::GameObject& sun = world_.create_object("Sun");
    sun.transform().set_rotation(engine::Quat::euler(40, -40, 0));
    sun.add_component<Light>().type = Light::Type::directional;
    const std::vector<engine::Asset<Material>> skin = {material({0.55f, 0.62f, 0.48f, 1})};
    const std::vector<engine::Asset<Material>> cloth = {material({0.22f, 0.26f, 0.36f, 1})};
    add_renderer({0, 0, 0}, {60, 1, 60}, plane_, cloth);
    for (int i = 0; i < 16; ++i)
      add_renderer({-7.0f + static_cast<float>(i % 8) * 2, 1, 8}, {2, 2, 0.4f}, box_, skin);
    for (int z = 0; z < kZombies; ++z) {
      const engine::Vec3 at{-9.0f + static_cast<float>(z % 10) * 2.0f, 0, static_cast<float>(z / 10) * 2.5f};
      for (int p = 0; p < kPartsPerZombie; ++p) {
        // Heads are spheres, limbs and bodies boxes in skin or cloth, as the body-part zombies are.
        add_renderer(at + engine::Vec3{0, 0.1f * static_cast<float>(p + 1), 0}, {0.2f, 0.2f, 0.2f},
                     p == 0 ? sphere_ : box_, p % 2 == 0 ? skin : cloth);
      }
    }
    for (int e = 0; e < 5; ++e) {
      engine::GameObject& effect = world_.create_object("Effect");
      effect.transform().set_position({-6.0f + 3.0f * static_cast<float>(e), 1, 6});
      auto& system = effect.add_component<particles::ParticleSystem>();
      system.rate_over_time = 60;
      system.start_lifetime = 1.5f;
      system.max_particles = 200;
      system.additive = e % 2 == 0;
    }
    DecalPool& holes = world_.create_object("Holes").add_component<DecalPool>();
    for (int i = 0; i < 64; ++i)
      holes.add({static_cast<float>(i % 8) * 0.3f - 1.2f, 1.5f, 7.79f}, {0, 0, -1});
    // Particles reach their steady count.
    for (int frame = 0; frame < 120; ++frame) world_.step(1.0f / 60.0f);
  }

  void gather(RenderFrame& frame) {
    RenderSystem::gather(*camera_, frame);
    particles_.contribute(world_, *camera_, frame);
  }

 private:
  engine::Asset<Material> material(const engine::Color color) {
    auto made = std::make_shared<Material>();
    made->color = color;
    return engine::Asset<Material>("", made);
  }

  void add_renderer(const engine::Vec3 position, const engine::Vec3 scale,
                    const std::shared_ptr<const Mesh>& mesh,
                    const std::vector<engine::Asset<Material>>& materials) {
    engine::GameObject& object = world_.create_object("Part");
    object.transform().set_position(position);
    object.transform().set_local_scale(scale);
    auto& renderer = object.add_component<MeshRenderer>();
    renderer.mesh = engine::Asset<Mesh>("", mesh);
    renderer.materials = materials;
  }

  engine::World world_;
  Camera* camera_ = nullptr;
  particles::ParticleFrameContributor particles_;
  std::shared_ptr<const Mesh> box_ = std::make_shared<Mesh>(make_box());
  std::shared_ptr<const Mesh> sphere_ = std::make_shared<Mesh>(make_sphere());
  std::shared_ptr<const Mesh> plane_ = std::make_shared<Mesh>(make_plane({1, 1}, 1));
};

void BM_GatherAndBatchAShowroomFrameWithFortyZombies(benchmark::State& state) {
  Showroom showroom;
  RenderFrame frame;
  showroom.gather(frame);  // the lists reach their size
  bench::AllocationCount allocations(state);
  for (auto _ : state) {
    showroom.gather(frame);
    benchmark::DoNotOptimize(frame.opaque_batches.data());
  }
  allocations.report();
  state.counters["draw calls"] = static_cast<double>(draw_calls(frame));
  state.counters["surfaces"] = static_cast<double>(frame.opaque.size() + frame.shadow_casters.size());
  state.counters["particles"] = static_cast<double>(frame.billboards.size());
}
BENCHMARK(BM_GatherAndBatchAShowroomFrameWithFortyZombies)->Unit(benchmark::kMicrosecond);

// Every mesh, texture and material of the game: more than any chapter loads, since each chapter
// uses the same kit, characters, weapons and pickups.
void BM_LoadAllTheGamesArtFromFiles(benchmark::State& state) {
  const std::filesystem::path root = HM_SOURCE_DIR "/assets";
  std::vector<std::pair<engine::TypeKey, std::string>> files;
  for (const char* folder : {"meshes", "textures", "materials"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      const std::string path = entry.path().lexically_relative(root).generic_string();
      const std::string extension = entry.path().extension().string();
      if (extension == ".json" || extension == ".obj") files.emplace_back(engine::type_key_of<Mesh>(), path);
      if (extension == ".png") files.emplace_back(engine::type_key_of<Texture>(), path);
      if (extension == ".material") files.emplace_back(engine::type_key_of<Material>(), path);
    }
  }
  for (auto _ : state) {
    engine::AssetCache cache;  // cold every time: nothing read before
    cache.set_root(root);
    register_render_assets(cache);
    std::string error;
    for (const auto& [kind, path] : files) {
      if (!cache.load(kind, path, error)) state.SkipWithError(error.c_str());
    }
  }
  state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_LoadAllTheGamesArtFromFiles)->Unit(benchmark::kMillisecond);

// What a chapter scene reads of its stored lightmaps, at most: the unit file of every place and level
// it can show and every atlas of them (a level start reads only its place's and its own).
void BM_ReadAChaptersStoredLightmaps(benchmark::State& state) {
  const std::filesystem::path root = HM_SOURCE_DIR "/assets";
  std::ifstream in(StoredLightmaps::index_file(root));
  const auto units = nlohmann::json::parse(in).at("GamePlay").get<std::vector<std::string>>();
  std::size_t atlases = 0;
  for (auto _ : state) {
    atlases = 0;
    for (const std::string& name : units) {
      std::string error;
      const std::optional<StoredLightmaps::Unit> unit = StoredLightmaps::read(root, name, error);
      if (!unit) state.SkipWithError(error.c_str());
      for (const std::string& atlas : unit->atlases) {
        std::optional<Texture> picture = Texture::load_file(root / atlas, error);
        if (!picture) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(picture->image.rgba.data());
        ++atlases;
      }
    }
  }
  state.counters["units"] = static_cast<double>(units.size());
  state.counters["atlases"] = static_cast<double>(atlases);
}
BENCHMARK(BM_ReadAChaptersStoredLightmaps)->Unit(benchmark::kMillisecond);

// A farm as a chapter lays it out: a 100 m ground box (no second UV set: laid out at bake time),
// trees, fences, hay, a barn, two houses, a wreck and crates from the kit.
class Farm {
 public:
  Farm() {
    cache_.set_root(HM_SOURCE_DIR "/assets");
    register_render_assets(cache_);
    Mesh ground = make_box({100, 1, 100});
    ground.lightmap_uvs.clear();
    add(std::make_shared<const Mesh>(std::move(ground)), {0, -0.5f, 0});
    for (int i = 0; i < 30; ++i)
      add(kit("tree_oak"),
          {-40.0f + static_cast<float>(i % 10) * 8.0f, 0, 30.0f + static_cast<float>(i / 10) * 6});
    for (int i = 0; i < 27; ++i) add(kit("fence_wood"), {-40.0f + static_cast<float>(i) * 3.0f, 0, -20});
    for (int i = 0; i < 6; ++i) add(kit("hay_bale"), {10.0f + static_cast<float>(i) * 2.0f, 0, 5});
    for (int i = 0; i < 4; ++i) add(kit("crate"), {-5.0f + static_cast<float>(i) * 1.2f, 0, 0});
    add(kit("barn"), {20, 0, 15});
    add(kit("house_brick"), {-20, 0, 10});
    add(kit("house_small"), {-5, 0, 15});
    add(kit("car_wreck"), {5, 0, -8});
  }

  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }

 private:
  std::shared_ptr<const Mesh> kit(const std::string& name) {
    std::string error;
    const auto loaded = cache_.load(engine::type_key_of<Mesh>(), "meshes/kit/" + name + ".json", error);
    return std::static_pointer_cast<const Mesh>(loaded->data);
  }

  void add(std::shared_ptr<const Mesh> mesh, const engine::Vec3 at) {
    engine::GameObject& object = world_.create_object("Piece");
    object.transform().set_position(at);
    auto& renderer = object.add_component<MeshRenderer>();
    renderer.mesh = engine::Asset<Mesh>("", std::move(mesh));
    renderers_.push_back(&renderer);
  }

  engine::AssetCache cache_;
  engine::World world_;
  std::vector<MeshRenderer*> renderers_;
};

// The bake of a place's occlusion lightmaps, once when its level appears (goal: well under 1 s).
void BM_BakeTheOcclusionOfAFarm(benchmark::State& state) {
  Farm farm;
  const std::vector<const MeshRenderer*> occluders(farm.renderers().begin(), farm.renderers().end());
  int baked = 0;
  for (auto _ : state) {
    LightmapSettings sets;
    baked = OcclusionBake::bake(farm.renderers(), occluders, sets);
    benchmark::DoNotOptimize(sets.sets.data());
  }
  state.counters["renderers"] = static_cast<double>(baked);
}
BENCHMARK(BM_BakeTheOcclusionOfAFarm)->Unit(benchmark::kMillisecond);

// What a place costs the frame it shows up in when its lightmaps were baked ahead: its unit file and
// atlas read, and each renderer matched to its stored patch (on the main thread, where the bake
// itself used to stop the game).
void BM_TakeAFarmsStoredLightmaps(benchmark::State& state) {
  Farm farm;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "hollowmarch_bench_lightmaps";
  std::filesystem::create_directories(folder / "lightmaps");
  std::vector<BakeSurface> place;
  for (const MeshRenderer* r : farm.renderers()) place.push_back(BakeSurface::of(*r));
  const BakeResult baked = OcclusionBake::compute(place, place);
  std::string error;
  if (!StoredLightmaps::write(StoredLightmaps::unit_of("farm", "bench", place, baked), baked, folder, error))
    state.SkipWithError(error.c_str());
  std::ofstream(StoredLightmaps::index_file(folder)) << R"({"Farm": ["farm"]})";
  const std::filesystem::path saved = engine::AssetCache::instance().root();
  engine::AssetCache::instance().set_root(folder);
  engine::World::current().set_active_scene_name("Farm");
  int taken = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (MeshRenderer* r : farm.renderers()) r->lightmap_index = -1;
    std::vector<MeshRenderer*> fresh(farm.renderers().begin(), farm.renderers().end());
    StoredLightmaps stored;
    LightmapSettings::for_current_scene().sets.clear();
    state.ResumeTiming();
    taken = stored.apply(fresh, "Farm");
  }
  engine::AssetCache::instance().set_root(saved);
  std::filesystem::remove_all(folder);
  state.counters["renderers"] = static_cast<double>(taken);
}
BENCHMARK(BM_TakeAFarmsStoredLightmaps)->Unit(benchmark::kMillisecond);

// What the bake costs the render step of every frame once the place is baked: nothing was enabled
// (the usual frame), or a zombie's part was (a scan of the enabled renderers finds nothing to bake).
void BM_OcclusionBakeCheckEachFrame(benchmark::State& state) {
  Showroom showroom;
  OcclusionBake bake;
  bake.bake_new_renderers();
  bake.finish_bakes();
  MeshRenderer* part = MeshRenderer::enabled().back();
  const bool enabling = state.range(0) != 0;
  bench::AllocationCount allocations(state);
  for (auto _ : state) {
    if (enabling) {
      part->set_enabled(false);
      part->set_enabled(true);
    }
    bake.bake_new_renderers();
  }
  allocations.report();
}
BENCHMARK(BM_OcclusionBakeCheckEachFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hm::render

BENCHMARK_MAIN();
