/*
 * Sets the application's target frame rate when the component starts.
 */
#include "level/PlayerReferences.h"

#include "platform/app/application.h"

namespace hm::game {

void PlayerReferences::start() {
  app::Application::set_target_frame_rate(kTargetFrameRate);
}

}  // namespace hm::game
