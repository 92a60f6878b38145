#pragma once
// The interstitial ad service: full-screen ads loaded ahead and shown at a pause in play, and a
// banner along the top of the screen. The game reaches it through the InterstitialAds component.

namespace hm::adservices {

class InterstitialService {
 public:
  InterstitialService() = default;
  InterstitialService(const InterstitialService&) = delete;
  InterstitialService& operator=(const InterstitialService&) = delete;
  virtual ~InterstitialService() = default;

  // Starts loading one interstitial; nothing while one is loading, loaded or on screen.
  virtual void request() = 0;
  // An interstitial is loaded and can be shown.
  virtual bool has_ready() const = 0;
  // Shows the loaded interstitial; when it ends the service loads the next by itself. Without a
  // loaded one it logs a warning and shows nothing.
  virtual void show() = 0;
  // Loads a banner as wide as the screen at its top and shows it once loaded; it stays up. A second
  // call changes nothing.
  virtual void load_top_banner() = 0;

  // The service's clock: loads finish and shows end here. `real_seconds` since the last call.
  virtual void advance(float real_seconds) = 0;
  // The GUI pass: draws what the service has on screen (headless: nothing).
  virtual void present() const = 0;
};

}  // namespace hm::adservices
