#pragma once
// Ties the preference store to the frame loop: the changes of each frame are committed at its end
// (step 9) and when the loop ends; the store commits what the World's teardown writes when it closes.

#include "platform/engine/world_system.h"
#include "platform/prefs/preference_store.h"

namespace hm::prefs {

class PrefsFrameSystem : public engine::WorldSystem {
 public:
  // `store` must outlive the system.
  explicit PrefsFrameSystem(PreferenceStore& store) : store_(store) {}

  void end_of_frame(engine::World& world) override;  // commits the frame's changes
  void shutdown(engine::World& world) override;      // commits

 private:
  PreferenceStore& store_;
};

}  // namespace hm::prefs
