#include "platform/prefs/prefs_frame_system.h"

namespace hm::prefs {

void PrefsFrameSystem::end_of_frame(engine::World& /*world*/) {
  store_.commit();
}

void PrefsFrameSystem::shutdown(engine::World& /*world*/) {
  store_.close();
}

}  // namespace hm::prefs
