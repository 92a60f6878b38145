/*
 * Clones the effect and plays the sound at the given point, each independently, so a blast with no
 * effect template is still heard.
 */
#include "platform/fps/blast_effects.h"

#include "platform/audio/play_clip_at_point.h"
#include "platform/engine/world.h"

namespace hm::fps {

namespace {

constexpr float kEffectLifetime = 4.0f;  // game seconds an effect clone stays

}  // namespace

void show_blast(const engine::TemplateRef& effect, const audio::ClipAsset& sound, const engine::Vec3 where) {
  if (const engine::GameObject* source = effect.get(); source != nullptr && engine::World::has_current()) {
    engine::World& world = engine::World::current();
    if (engine::GameObject* shown = world.clone(*source, where, engine::Quat::identity())) {
      // The delayed destroy keeps repeated blasts from piling up clones.
      world.destroy(*shown, kEffectLifetime);
    }
  }
  if (sound) audio::play_clip_at_point(sound, where);
}

}  // namespace hm::fps
