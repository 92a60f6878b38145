#include "main/frame_loop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "platform/app/application.h"
#include "platform/engine/log.h"

namespace hm::app_main {
namespace {

using Clock = std::chrono::steady_clock;  // the standard library's, so only the desktop layer speaks SDL

constexpr float kFirstFrameSeconds = 1.0f / 60.0f;

bool more_frames(const CommandLine& line, const std::uint64_t done) {
  return (!line.frames || done < *line.frames) && !app::Application::quit_requested();
}

// Sleeps what is left of the frame when the game caps its frame rate above what vsync gives.
void pace(const Clock::time_point frame_start) {
  const int target = app::Application::target_frame_rate();
  if (target <= 0) return;
  const std::chrono::duration<double> elapsed = Clock::now() - frame_start;
  const double remaining_ms = (1.0 / target - elapsed.count()) * 1000.0;
  if (remaining_ms >= 1.0)
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(remaining_ms)));
}

bool save_screenshot(const desktop::SdlWindow& window, const std::string& path) {
  std::string error;
  if (!window.read_back_buffer().save_png(path, error)) {
    engine::Log::error("Screenshot '" + path + "' was not saved: " + error);
    return false;
  }
  engine::Log::info("Screenshot saved to '" + path + "'");
  return true;
}

}  // namespace

void run_headless(engine::World& world, const CommandLine& line, const BeforeFrame& before) {
  for (std::uint64_t done = 0; more_frames(line, done); ++done) {
    if (before && !before(line.frame_time)) return;
    world.step(line.frame_time);
  }
}

int run_windowed(engine::World& world, desktop::SdlWindow& window, const CommandLine& line,
                 const BeforeFrame& before) {
  Clock::time_point last = Clock::now();
  float frame_seconds = line.screenshot ? line.frame_time : kFirstFrameSeconds;
  int result = 0;
  for (std::uint64_t done = 0; more_frames(line, done); ++done) {
    const Clock::time_point frame_start = Clock::now();
    window.sync_screen();
    if (before && !before(frame_seconds)) break;
    world.step(frame_seconds);
    const bool last_frame = line.frames && done + 1 == *line.frames;
    if (last_frame && line.screenshot && !save_screenshot(window, *line.screenshot)) result = 1;
    window.swap();
    pace(frame_start);
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - last).count();
    last = now;
    // A clock that stood still or jumped back must not give the game a frame of no time. A run that
    // saves a screenshot steps by the fixed frame time, so the same command gives the same picture.
    frame_seconds = line.screenshot ? line.frame_time
                                    : (std::isfinite(seconds) && seconds > 0.0 ? static_cast<float>(seconds)
                                                                               : kFirstFrameSeconds);
  }
  return result;
}

}  // namespace hm::app_main
