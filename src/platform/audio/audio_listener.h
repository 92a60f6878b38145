#pragma once
// The ear of the scene, normally on the main camera. The AudioSystem places the output's listener
// at the first AudioListener on an active object each frame; without one the listener
// stays where it last was (the origin at first).

#include "platform/engine/component.h"

namespace hm::audio {

class AudioListener : public engine::Component {};

}  // namespace hm::audio
