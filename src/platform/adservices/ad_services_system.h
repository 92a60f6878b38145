#pragma once
// The ad services' part of the frame loop. It owns the interstitial and the video service of the
// run, lets them draw in the GUI pass and advances their clocks at the end of every frame by the
// frame's real time (video callbacks run there, outside any component callback).
//
// Add it before ui::UiSystem: its GUI pass records the placeholders into the pass the UI system
// then ends and draws, on top of every component's controls.

#include <memory>

#include "platform/adservices/interstitial_service.h"
#include "platform/adservices/video_ad_service.h"
#include "platform/engine/world_system.h"

namespace hm::adservices {

class AdServicesSystem : public engine::WorldSystem {
 public:
  AdServicesSystem(std::unique_ptr<InterstitialService> interstitial, std::unique_ptr<VideoAdService> video);

  // The current world's ad services, or null when it has none.
  static AdServicesSystem* current();

  InterstitialService& interstitial() { return *interstitial_; }
  VideoAdService& video() { return *video_; }

  void gui_pass(engine::World& world) override;
  void end_of_frame(engine::World& world) override;

 private:
  std::unique_ptr<InterstitialService> interstitial_;
  std::unique_ptr<VideoAdService> video_;
};

// The services of a run: answering by the headless settings, or drawing placeholders in a window.
std::unique_ptr<InterstitialService> open_interstitial_service(bool headless);
std::unique_ptr<VideoAdService> open_video_ad_service(bool headless);

}  // namespace hm::adservices
