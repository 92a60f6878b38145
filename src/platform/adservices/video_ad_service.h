#pragma once
// The video ad service: video ads by placement name, each show reporting how it ended through a
// callback. The game's VideoAdsManager is its only user.

#include <functional>
#include <optional>
#include <string_view>

#include "platform/adservices/ad_service_settings.h"

namespace hm::adservices {

// A placement name, or none for the service's default placement.
using Placement = std::optional<std::string_view>;

struct VideoShowOptions {
  // Called once for every show, later (never inside show()), with how it ended. May be empty.
  std::function<void(VideoResult)> result_callback;
};

class VideoAdService {
 public:
  VideoAdService() = default;
  VideoAdService(const VideoAdService&) = delete;
  VideoAdService& operator=(const VideoAdService&) = delete;
  virtual ~VideoAdService() = default;

  // Starts the service for the game `game_id`; `test_mode` asks for test ads. Repeating it with the
  // same identifier is accepted and changes nothing; an empty identifier is refused.
  virtual void initialize(std::string_view game_id, bool test_mode) = 0;
  // A video of `placement` can be shown now.
  virtual bool is_ready(Placement placement) const = 0;
  // Shows a video of `placement`; one that is not ready reports failed, later.
  virtual void show(Placement placement, VideoShowOptions options) = 0;

  // The service's clock: loads finish, shows end and their callbacks run here.
  virtual void advance(float real_seconds) = 0;
  // The GUI pass: draws what the service has on screen (headless: nothing).
  virtual void present() const = 0;
};

}  // namespace hm::adservices
