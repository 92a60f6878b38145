/*
 * Simulates video ads with one countdown shared by loading and showing, and runs result callbacks
 * from advance(). initialize() starts the first load, is_ready() decides whether show() is
 * accepted, and report() starts the next load before it calls back. Shows that were not ready are
 * queued and answered first in the next advance(), before the running load or show moves on.
 */
#include "platform/adservices/headless_video_ad_service.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/log.h"

namespace hm::adservices {
namespace {

float duration(const float seconds) {
  return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

std::string_view result_name(const VideoResult result) {
  switch (result) {
    case VideoResult::failed:
      return "failed";
    case VideoResult::skipped:
      return "skipped";
    case VideoResult::finished:
      return "finished";
  }
  return "failed";
}

}  // namespace

HeadlessVideoAdService::HeadlessVideoAdService(VideoSettings settings) : settings_(std::move(settings)) {}

void HeadlessVideoAdService::initialize(const std::string_view game_id, const bool test_mode) {
  if (game_id.empty()) {
    engine::Log::error("Video ads: no game identifier; the service stays off");
    return;
  }
  // The stored identifier doubles as the started flag, which is why an empty one is turned away
  // above. A repeated call also leaves test_mode_ as the first call set it.
  if (initialized()) {
    if (game_id != game_id_) {
      engine::Log::warning("Video ads: already started for game '" + game_id_ + "'; '" +
                           std::string(game_id) + "' is ignored");
    }
    return;
  }
  game_id_ = game_id;
  test_mode_ = test_mode;
  start_loading();
}

bool HeadlessVideoAdService::serves(const std::string_view placement) const {
  return std::find(settings_.placements.begin(), settings_.placements.end(), placement) !=
         settings_.placements.end();
}

bool HeadlessVideoAdService::is_ready(const Placement placement) const {
  // One state covers all placements, so while a video shows none of them is ready. Ruling out an
  // empty list here lets show() take placements.front() for the default placement.
  if (state_ != State::ready || settings_.placements.empty()) return false;
  return !placement.has_value() || serves(*placement);
}

void HeadlessVideoAdService::show(const Placement placement, VideoShowOptions options) {
  if (!is_ready(placement)) {
    refused_.push_back(std::move(options));
    return;
  }
  state_ = State::showing;
  // A show time of zero still enters the showing state; its result comes from advance(), not from
  // this call.
  seconds_left_ = duration(settings_.show_seconds);
  showing_ = std::move(options);
  const std::string_view name =
      placement.has_value() ? *placement : std::string_view(settings_.placements.front());
  engine::Log::info("Video ad shown: " + std::string(name));
}

void HeadlessVideoAdService::advance(const float real_seconds) {
  const float elapsed = duration(real_seconds);
  if (!refused_.empty()) {
    // Taken out first: a callback may show again, and that show answers at the next advance.
    const std::vector<VideoShowOptions> refused = std::exchange(refused_, {});
    for (const VideoShowOptions& options : refused) {
      if (options.result_callback) options.result_callback(VideoResult::failed);
    }
  }
  if (state_ == State::loading) {
    seconds_left_ -= elapsed;
    if (seconds_left_ <= 0.0f) state_ = State::ready;
  } else if (state_ == State::showing) {
    seconds_left_ -= elapsed;
    if (seconds_left_ <= 0.0f) report(settings_.result);
  }
}

void HeadlessVideoAdService::start_loading() {
  // Without fill the service is initialized but stays off: is_ready() is false and each show is
  // queued to report failed.
  if (!settings_.fill) {
    state_ = State::off;
    return;
  }
  seconds_left_ = duration(settings_.load_seconds);
  state_ = seconds_left_ > 0.0f ? State::loading : State::ready;
}

// The show is over before its callback runs, so a callback that shows the next video finds the
// service ready for it.
void HeadlessVideoAdService::report(const VideoResult result) {
  engine::Log::info("Video ad ended: " + std::string(result_name(result)));
  // Moved out before the callback runs, because a callback that calls show() may store new options
  // in showing_ and would otherwise replace the function being executed.
  const VideoShowOptions ended = std::exchange(showing_, {});
  // This is ready at once only when load_seconds is zero. With a longer load, a show() made inside
  // the callback is queued and reports failed.
  start_loading();
  if (ended.result_callback) ended.result_callback(result);
}

}  // namespace hm::adservices
