#pragma once
// The video ad service of a windowed run: the headless service's timing, with a full-screen
// placeholder while a video shows; it closes itself and reports the configured result.

#include "platform/adservices/ad_placeholder.h"
#include "platform/adservices/headless_video_ad_service.h"

namespace hm::adservices {

class WindowedVideoAdService final : public HeadlessVideoAdService {
 public:
  explicit WindowedVideoAdService(VideoSettings settings = windowed_video_settings());

  void present() const override;

 private:
  AdPlaceholder placeholder_;
};

}  // namespace hm::adservices
