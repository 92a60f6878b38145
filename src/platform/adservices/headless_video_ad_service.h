#pragma once
// The video ad service of a headless run: it answers by its settings (whether placements fill, how
// long loading and showing take, which result every show reports) and draws nothing. The windowed
// service is this one plus what it draws.

#include <string>
#include <vector>

#include "platform/adservices/ad_service_settings.h"
#include "platform/adservices/video_ad_service.h"

namespace hm::adservices {

class HeadlessVideoAdService : public VideoAdService {
 public:
  explicit HeadlessVideoAdService(VideoSettings settings = {});

  void initialize(std::string_view game_id, bool test_mode) override;
  bool is_ready(Placement placement) const override;
  void show(Placement placement, VideoShowOptions options) override;
  void advance(float real_seconds) override;
  void present() const override {}

  bool initialized() const { return !game_id_.empty(); }
  bool test_mode() const { return test_mode_; }
  bool showing() const { return state_ == State::showing; }
  float show_seconds_left() const { return showing() ? seconds_left_ : 0.0f; }

 private:
  enum class State { off, loading, ready, showing };

  bool serves(std::string_view placement) const;
  void start_loading();
  void report(VideoResult result);

  VideoSettings settings_;
  std::string game_id_;
  bool test_mode_ = false;
  State state_ = State::off;
  float seconds_left_ = 0.0f;  // of the load or the show in progress
  VideoShowOptions showing_;   // the show on screen
  std::vector<VideoShowOptions>
      refused_;  // shows that were not ready; they report failed at the next advance
};

}  // namespace hm::adservices
