/*
 * Makes a one-use object at the given point, sets up an AudioSource on it and starts it, so the
 * caller has nothing to clean up and may ignore the returned handle.
 */
#include "platform/audio/play_clip_at_point.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace hm::audio {

engine::ObjectHandle play_clip_at_point(const ClipAsset& clip, engine::Vec3 position, float volume,
                                        const PointSoundSettings& settings) {
  if (!clip || clip->empty()) return {};
  engine::GameObject& object = engine::World::current().create_object("One shot audio");
  object.transform().set_position(position);
  auto& source = object.add_component<AudioSource>();
  // The play() below starts the sound once every setting is in place, so the source must not start
  // by itself as well.
  source.play_on_awake = false;
  source.clip = clip;
  source.volume = volume;
  source.pitch = settings.pitch;
  source.spatial_blend = settings.spatial_blend;
  source.min_distance = settings.min_distance;
  source.max_distance = settings.max_distance;
  source.remove_object_when_finished();
  source.play();
  return engine::ObjectHandle(&object);
}

}  // namespace hm::audio
