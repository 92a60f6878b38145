/*
 * Draws the state timed by the headless base: the banner strip first, then the full-screen
 * placeholder with the seconds left.
 */
#include "platform/adservices/windowed_interstitial_service.h"

namespace hm::adservices {

WindowedInterstitialService::WindowedInterstitialService(const InterstitialSettings settings)
    : HeadlessInterstitialService(settings) {}

void WindowedInterstitialService::present() const {
  if (banner_shown()) placeholder_.draw_top_banner();
  if (showing()) placeholder_.draw_full_screen("Advertisement", show_seconds_left());
}

}  // namespace hm::adservices
