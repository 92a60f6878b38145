#pragma once
// What an explosion looks and sounds like where it happens: the effect template's clone and the sound.

#include "platform/audio/audio_source.h"
#include "platform/engine/math.h"
#include "platform/engine/template_ref.h"

namespace hm::fps {

void show_blast(const engine::TemplateRef& effect, const audio::ClipAsset& sound, engine::Vec3 where);

}  // namespace hm::fps
