#pragma once
// Teaches the asset cache to load the render module's asset kinds: meshes (.obj, .json), textures
// (.png, .jpg) and materials (.json, whose texture paths load through the cache too).

namespace hm::engine {
class AssetCache;
}

namespace hm::render {

void register_render_assets(engine::AssetCache& cache);

}  // namespace hm::render
