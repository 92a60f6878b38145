#pragma once
// The two buttons of the ad test scene: show an ad through the rotation, and go on to "Gameplay".

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::game {

class AdsCallingManager;

class TestSceneAdsCalling : public engine::Component {
 public:
  engine::Handle<AdsCallingManager> adsmanager;  // found on the first frame

  void start() override;

  void ShowAds();
  void GoToNextScene();
};

}  // namespace hm::game
