/*
 * Draws a full-screen placeholder with the seconds left while a video shows, captioned by test
 * mode; the headless base does the timing.
 */
#include "platform/adservices/windowed_video_ad_service.h"

#include <utility>

namespace hm::adservices {

WindowedVideoAdService::WindowedVideoAdService(VideoSettings settings)
    : HeadlessVideoAdService(std::move(settings)) {}

void WindowedVideoAdService::present() const {
  if (!showing()) return;
  placeholder_.draw_full_screen(test_mode() ? "Test video advertisement" : "Video advertisement",
                                show_seconds_left());
}

}  // namespace hm::adservices
