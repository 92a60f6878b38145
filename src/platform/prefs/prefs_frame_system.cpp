#include "platform/prefs/prefs_frame_system.h"

namespace hm::prefs {

void PrefsFrameSystem::end_of_frame(engine::World& /*world*/) {
  store_.commit();
}

void PrefsFrameSystem::shutdown(engine::World& /*world*/) {
  // Only a commit: the World's teardown still runs destroy callbacks that may write (a kill counted as
  // the last enemy goes), and the store's own destructor commits those and closes the file.
  store_.commit();
}

}  // namespace hm::prefs
