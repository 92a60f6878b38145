#pragma once
// `hollowmarch --bake-lightmaps` and `--check-lightmaps`: the occlusion lightmaps of every place,
// level and scene of the game, baked ahead of time into assets/lightmaps/ so that no level start waits
// for a bake (see render::StoredLightmaps), and the check that they are still what the scenes and
// meshes make today.

#include "platform/engine/scene_catalog.h"

namespace hm::app_main {

// Bakes every unit whose stored lightmaps are missing or stale (all of them when `everything`), and
// writes the scene index. Returns the exit code: 0, or 1 when a file could not be written.
int bake_lightmaps(engine::SceneCatalog& scenes);
// Prints one line for each unit whose stored lightmaps are missing, stale or damaged, and for each
// file under lightmaps/ the bake would not write. Returns 0 when there is none, else 1.
int check_lightmaps(engine::SceneCatalog& scenes);

}  // namespace hm::app_main
