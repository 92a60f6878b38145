#pragma once
// The interstitial service of a headless run: it answers by its settings (whether requests fill, how
// long loading and showing take, how a show ends) and draws nothing. The windowed service is this
// one plus what it draws.

#include "platform/adservices/ad_service_settings.h"
#include "platform/adservices/interstitial_service.h"

namespace hm::adservices {

class HeadlessInterstitialService : public InterstitialService {
 public:
  explicit HeadlessInterstitialService(InterstitialSettings settings = {});

  void request() override;
  bool has_ready() const override { return state_ == State::loaded; }
  void show() override;
  void load_top_banner() override;
  void advance(float real_seconds) override;
  void present() const override {}

  bool showing() const { return state_ == State::showing; }
  bool banner_shown() const { return banner_ == Banner::shown; }
  float show_seconds_left() const { return showing() ? seconds_left_ : 0.0f; }

 private:
  enum class State { idle, loading, loaded, showing };
  enum class Banner { none, loading, shown };

  void finish_show();

  InterstitialSettings settings_;
  State state_ = State::idle;
  float seconds_left_ = 0.0f;  // of the load or the show in progress
  Banner banner_ = Banner::none;
  float banner_seconds_left_ = 0.0f;
};

}  // namespace hm::adservices
