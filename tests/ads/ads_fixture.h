/*
 * Builds a small world in which ad components run against services that only count and record.
 * `SetUp` clears state shared between tests and registers the two scenes; `with_services` then
 * hands the recorders to the world, and `load` builds a scene and steps one frame. Tests that need
 * services call `with_services` before `load`, since loading a scene and its first frame already
 * cause initialisations and requests. After that a test sets the `ready` flags, calls the managers
 * and reads the counters or the captured log.
 */
#pragma once
// The ad objects built in code the way assets/templates/ads.json lays them out (a root "Ads" with one
// child per component), recording stand-ins for the two ad services, and scenes "MainMenu" and
// "GamePlay" that each hold their own copy of the ad objects, as the game's scenes do.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsCallingManager.h"
#include "ads/VideoAdsManager.h"
#include "ads/ads_types.h"
#include "platform/adservices/ad_services_system.h"
#include "platform/adservices/interstitial_ads.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_provider.h"
#include "platform/engine/world.h"
#include "platform/fps/fps_hooks.h"

namespace hm::game::testing {

using engine::GameObject;
using engine::World;

// `ready` changes only when a test sets it: neither `request` nor `show` touches it, so one
// assignment lets several shows in a row succeed.
class RecordingInterstitial : public adservices::InterstitialService {
 public:
  bool ready = false;
  int requests = 0;
  int shows = 0;
  void request() override { ++requests; }
  bool has_ready() const override { return ready; }
  void show() override { ++shows; }
  void load_top_banner() override {}
  void advance(float /*real_seconds*/) override {}
  void present() const override {}
};

// Keeps its own copies of the placements it is given and holds the result callback instead of
// running it, so the test decides when, and whether, a result arrives.
class RecordingVideo : public adservices::VideoAdService {
 public:
  bool ready = false;
  std::vector<std::string> initialized_with;      // the game identifier of every initialisation
  std::vector<std::optional<std::string>> shown;  // the placement of every show; none: the default
  std::vector<std::optional<std::string>> asked;  // the placement of every readiness question
  // Replaced by each show, so it belongs to the latest one. It can still be called after the
  // manager that passed it has been destroyed.
  std::function<void(adservices::VideoResult)> last_callback;
  void initialize(std::string_view game_id, bool /*test_mode*/) override {
    initialized_with.emplace_back(game_id);
  }
  bool is_ready(adservices::Placement placement) const override {
    // The interface makes this question const, yet it has to be recorded. The cast is valid
    // because `with_services` creates the recorder as a non-const object.
    const_cast<RecordingVideo*>(this)->asked.push_back(copy(placement));
    return ready;
  }
  void show(adservices::Placement placement, adservices::VideoShowOptions options) override {
    shown.push_back(copy(placement));
    last_callback = std::move(options.result_callback);
  }
  void advance(float /*real_seconds*/) override {}
  void present() const override {}

 private:
  // Stores an owned string, so the record does not depend on the caller's text. No placement stays
  // `nullopt`, which keeps it distinct from an empty string.
  static std::optional<std::string> copy(adservices::Placement placement) {
    return placement.has_value() ? std::optional<std::string>(*placement) : std::nullopt;
  }
};

// Scenes are plain functions that fill the world, looked up by exact, case-sensitive name.
class CodeScenes : public engine::SceneProvider {
 public:
  void add(std::string name, std::function<void(World&)> build) {
    scenes_.emplace_back(std::move(name), std::move(build));
  }
  // An unknown name gives an empty string; this is where a missing scene shows, because `build`
  // returns true whether or not a name matched.
  std::string canonical_name(std::string_view name) const override {
    for (const auto& [scene, build] : scenes_) {
      if (scene == name) return scene;
    }
    return {};
  }
  bool build(World& world, const std::string& name) override {
    for (const auto& [scene, build] : scenes_) {
      if (scene == name) build(world);
    }
    return true;
  }

 private:
  std::vector<std::pair<std::string, std::function<void(World&)>>> scenes_;
};

class AdsFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    register_ads_types(engine::Registry::instance());
    engine::Log::set_stderr_enabled(false);
    engine::Log::clear_capture();
    // The instances are reached through static functions and so are not tied to one fixture's
    // world. Both resets run before any scene is built, so each test starts with the
    // interstitial's turn and without an earlier manager.
    AdsCallingManager::ResetForNewRun();
    VideoAdsManager::ResetForNewRun();
    world.set_scene_provider(&scenes);
    // The two game ids differ so that a test can tell which scene's copy initialised the video
    // service.
    scenes.add("MainMenu", [this](World& w) { build_ads(w, "menu-game"); });
    scenes.add("GamePlay", [this](World& w) { build_ads(w, "level-game"); });
  }

  // Installs the recording services; a test that wants a world without ad services leaves it out.
  void with_services() {
    auto interstitial_service = std::make_unique<RecordingInterstitial>();
    auto video_service = std::make_unique<RecordingVideo>();
    // The raw pointers are taken before ownership moves into the world's system. They stay null in
    // a test that skips this method and are usable only as long as that system lives.
    interstitial = interstitial_service.get();
    video = video_service.get();
    world.add_system<adservices::AdServicesSystem>(std::move(interstitial_service), std::move(video_service));
  }

  // Loads a scene and runs its first frame.
  void load(const std::string& name) {
    // A failed assertion leaves only this helper, not the calling test, which carries on with its
    // next statement.
    ASSERT_TRUE(world.load_scene_now(name));
    frame();
  }
  void frame() { world.step(kFrame); }
  void run_real_seconds(float seconds) {
    // Measures unscaled time, so a changed time scale does not alter the wait. The small margin
    // keeps rounding in the summed frame times from costing one more frame.
    const double until = world.clock().unscaled_time_precise() + static_cast<double>(seconds) - 1e-6;
    while (world.clock().unscaled_time_precise() < until) frame();
  }

  // Needs a loaded scene, since the instance is dereferenced without a check. After a second load
  // it is still the manager from the first scene.
  AdsCallingManager& ads() const { return *AdsCallingManager::Instance(); }

  static int lines(std::string_view text) {
    int count = 0;
    for (const engine::LogLine& line : engine::Log::captured()) count += line.text == text ? 1 : 0;
    return count;
  }
  static std::vector<std::string> order_lines() {
    std::vector<std::string> out;
    for (const engine::LogLine& line : engine::Log::captured()) {
      // `rfind` with position 0 can match only at the start of the line, so this is a prefix test.
      if (line.text.rfind("Ads: ", 0) == 0) out.push_back(line.text);
    }
    return out;
  }

  World world;
  CodeScenes scenes;
  RecordingInterstitial* interstitial = nullptr;
  RecordingVideo* video = nullptr;

 private:
  static void build_ads(World& w, const std::string& game_id) {
    GameObject& root = w.create_object("Ads");
    auto& interstitial_ads =
        w.create_object("InterstitialAds", &root).add_component<adservices::InterstitialAds>();
    auto& video_ads = w.create_object("VideoAdsManager", &root).add_component<VideoAdsManager>();
    // Set after `add_component` has returned; the video manager reads the identifier later, which
    // is why the service receives this scene's value.
    video_ads.androidGameId = game_id;
    auto& manager = w.create_object("AdsCallingManager", &root).add_component<AdsCallingManager>();
    manager.interstitialAds = &interstitial_ads;
    manager.videoAds = &video_ads;
  }
};

}  // namespace hm::game::testing
