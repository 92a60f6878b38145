/*
 * Picks the content to show from a stored flag, and sets that flag when the cutscene ends, before
 * a delayed scene load.
 */
#include "level/playcutscene.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/prefs/preference_store.h"
#include "progress/pref_keys.h"

namespace hm::game {

// A missing key reads as 0, meaning not seen. The object not chosen is left in whatever state the
// scene gave it.
void playcutscene::start() {
  const bool seen = prefs::PreferenceStore::current().get_int(PrefKeys::gamescene, 0) != 0;
  if (engine::GameObject* shown = (seen ? gameplay : cutscene).get()) shown->set_active(true);
}

void playcutscene::Onkill() {
  prefs::PreferenceStore& store = prefs::PreferenceStore::current();
  store.set_int(PrefKeys::gamescene, 1);
  store.set_int(PrefKeys::cutsecne, 1);
  invoke("wait", kSceneChangeDelay);
}

void playcutscene::wait() {
  // Scene names match without regard to case, so this reaches "GamePlay".
  world().load_scene(kGameScene);
}

}  // namespace hm::game
