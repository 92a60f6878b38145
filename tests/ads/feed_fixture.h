#pragma once
// A world with the network and a loopback HTTP server for the menu's promotion feeds, and a
// recording link opener. Frames are 1/60 s; waits for downloads are bounded by real time.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ads/ads_types.h"
#include "net/loopback_server.h"
#include "platform/app/application.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/net/http_system.h"
#include "platform/net/open_url_hook.h"
#include "platform/net/reachability.h"
#include "platform/ui/image.h"

namespace hm::game::testing {

class FeedFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    register_ads_types(engine::Registry::instance());
    engine::Log::set_stderr_enabled(false);
    engine::Log::clear_capture();
    net::reset_reachability();
    app::Application::reset();
    opened().clear();
    net::open_url_handler() = [](std::string_view url) {
      opened().emplace_back(url);
      return true;
    };
    world.add_system<net::HttpSystem>();
  }
  void TearDown() override {
    net::open_url_handler() = nullptr;
    net::reset_reachability();
  }

  static std::vector<std::string>& opened() {
    static std::vector<std::string> links;
    return links;
  }

  void frame() {
    world.step(kFrame);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // Frames until `done` holds; false after 5 s of real time.
  bool run_until(const std::function<bool()>& done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      frame();
    }
    return true;
  }
  void run_game_seconds(float seconds) {
    const double until = world.clock().time_precise() + static_cast<double>(seconds) - 1e-6;
    while (world.clock().time_precise() < until) frame();
  }

  static int lines(std::string_view text) {
    int count = 0;
    for (const engine::LogLine& line : engine::Log::captured()) count += line.text == text ? 1 : 0;
    return count;
  }
  // The captured info lines in order, without the network's own warnings.
  static std::vector<std::string> info_lines() {
    std::vector<std::string> out;
    for (const engine::LogLine& line : engine::Log::captured()) {
      if (line.level == engine::LogLevel::info) out.push_back(line.text);
    }
    return out;
  }

  ui::Image& make_image(const std::string& name, engine::GameObject* parent = nullptr) {
    return world.create_object(name, parent).add_component<ui::Image>();
  }

  hm::testing::LoopbackServer server;
  engine::World world;
};

}  // namespace hm::game::testing
