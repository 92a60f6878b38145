/*
 * Builds the windowed settings from the struct defaults, changing only the times, so fill,
 * placements and outcomes match a default headless run.
 */
#include "platform/adservices/ad_service_settings.h"

namespace hm::adservices {

InterstitialSettings windowed_interstitial_settings() {
  InterstitialSettings settings;
  settings.load_seconds = 1.0f;
  settings.show_seconds = 3.0f;
  settings.banner_load_seconds = 1.0f;
  return settings;
}

VideoSettings windowed_video_settings() {
  VideoSettings settings;
  settings.load_seconds = 1.0f;
  settings.show_seconds = 5.0f;
  return settings;
}

}  // namespace hm::adservices
