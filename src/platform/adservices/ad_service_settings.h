#pragma once
// How the local ad services answer. Headless runs use these as given (tests and scenarios choose
// them); a window uses the windowed defaults below, where ads take long enough to be seen.
//
// Every time is seconds of real time: ads run outside the game, so a paused or slowed game does not
// hold them up.

#include <string>
#include <vector>

namespace hm::adservices {

// How an interstitial that went on screen ends.
enum class InterstitialOutcome {
  closed,  // it was shown and then closed
  failed,  // it could not be shown after all
};

// The result a video ad reports to the show's callback.
enum class VideoResult {
  failed,    // it could not be shown
  skipped,   // the viewer left before the end
  finished,  // the viewer watched it to the end
};

struct InterstitialSettings {
  bool fill = true;           // false: requests never load an interstitial
  float load_seconds = 0.0f;  // from a request to a loaded interstitial
  float show_seconds = 0.0f;  // on screen before it ends
  InterstitialOutcome outcome = InterstitialOutcome::closed;
  float banner_load_seconds = 0.0f;  // from the banner request to the banner on screen
};

struct VideoSettings {
  bool fill = true;                              // false: no placement is ever ready
  std::vector<std::string> placements{"video"};  // the placements served; the first is the default one
  float load_seconds = 0.0f;                     // from initialisation, and from the end of a show, to ready
  float show_seconds = 0.0f;                     // on screen before the result is reported
  VideoResult result = VideoResult::finished;    // what every show reports
};

// What a window uses: a short load, and placeholders that stay up long enough to read.
InterstitialSettings windowed_interstitial_settings();
VideoSettings windowed_video_settings();

}  // namespace hm::adservices
