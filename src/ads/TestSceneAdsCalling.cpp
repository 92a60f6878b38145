/*
 * Passes two button presses on; ShowAds() does nothing when start() found no manager in the world.
 */
#include "ads/TestSceneAdsCalling.h"

#include "ads/AdsCallingManager.h"
#include "platform/engine/world.h"

namespace hm::game {

void TestSceneAdsCalling::start() {
  adsmanager = world().find_first_of_type<AdsCallingManager>();
}

void TestSceneAdsCalling::ShowAds() {
  if (AdsCallingManager* ads = adsmanager.get()) ads->showAdds();
}

void TestSceneAdsCalling::GoToNextScene() {
  world().load_scene("Gameplay");
}

}  // namespace hm::game
