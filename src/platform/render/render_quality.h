#pragma once
// What the graphics quality level asks of the renderer: the size it draws at, the sun's shadows,
// how far the view reaches into the fog and the smoothing of edges. The main menu picks the level
// (app::Quality); the renderer reads it every frame, so a change shows at once.

namespace hm::render {

struct RenderQuality {
  float render_scale = 1.0f;  // fraction of the screen's pixels drawn, then scaled up to fill it
  int shadow_map_size = 0;    // pixels per side of the sun's shadow map; 0 draws no shadows
  float fog_distance = 0.0f;  // units; beyond it everything is fog (and is not drawn); 0: no limit
  int msaa_samples = 0;       // samples per pixel for smoothing edges; 0 draws them plain

  // The settings of quality level `level` of `level_count` (lowest first); the lowest level reads
  // the first row and the highest the last, so a list of another length spreads over the same rows.
  static RenderQuality for_level(int level, int level_count);
  // The settings of app::Quality's current level.
  static RenderQuality current();
};

}  // namespace hm::render
