/*
 * Simulates an interstitial and a banner with two independent countdowns, both moved by advance().
 * The interstitial goes from idle through loading and loaded to showing, then back to idle, where
 * finish_show() requests the next one. The banner goes one way, from none through loading to
 * shown.
 */
#include "platform/adservices/headless_interstitial_service.h"

#include <cmath>

#include "platform/engine/log.h"

namespace hm::adservices {
namespace {

// Settings come from code and tests; a time that is not a number must not stall a timer forever.
float duration(const float seconds) {
  return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

}  // namespace

HeadlessInterstitialService::HeadlessInterstitialService(const InterstitialSettings settings)
    : settings_(settings) {}

void HeadlessInterstitialService::request() {
  if (state_ != State::idle || !settings_.fill) return;
  seconds_left_ = duration(settings_.load_seconds);
  // A load time of zero skips the loading state, so has_ready() is true as soon as request()
  // returns.
  state_ = seconds_left_ > 0.0f ? State::loading : State::loaded;
}

void HeadlessInterstitialService::show() {
  if (state_ != State::loaded) {
    engine::Log::warning("Interstitial: show asked with none loaded");
    return;
  }
  state_ = State::showing;
  seconds_left_ = duration(settings_.show_seconds);
  engine::Log::info("Interstitial shown");
}

void HeadlessInterstitialService::load_top_banner() {
  if (banner_ != Banner::none || !settings_.fill) return;
  banner_ = Banner::loading;
  // Even with a zero load time the banner waits for the next advance(), which marks it shown.
  banner_seconds_left_ = duration(settings_.banner_load_seconds);
}

void HeadlessInterstitialService::advance(const float real_seconds) {
  const float elapsed = duration(real_seconds);
  if (banner_ == Banner::loading) {
    banner_seconds_left_ -= elapsed;
    if (banner_seconds_left_ <= 0.0f) {
      banner_ = Banner::shown;
      engine::Log::info("Banner shown");
    }
  }
  if (state_ == State::loading) {
    seconds_left_ -= elapsed;
    if (seconds_left_ <= 0.0f) state_ = State::loaded;
  } else if (state_ == State::showing) {
    seconds_left_ -= elapsed;
    if (seconds_left_ <= 0.0f) finish_show();
  }
}

void HeadlessInterstitialService::finish_show() {
  engine::Log::info(settings_.outcome == InterstitialOutcome::closed ? "Interstitial closed"
                                                                     : "Interstitial failed to show");
  // request() returns early in any state but idle, so without this reset no further interstitial
  // would load.
  state_ = State::idle;
  request();
}

}  // namespace hm::adservices
