#pragma once
// The application's identity, its frame-rate target and the quit request. The frame loop (windowed
// or headless) reads these every frame; the game writes them through the same static facade.

#include <string_view>

namespace hm::app {

class Application {
 public:
  // The store identifier (package name) under which the game is published: kDefaultIdentifier
  // unless set (a build for another store, `--app-id`, tests).
  static constexpr std::string_view kDefaultIdentifier = "com.hollowmarch.zombieshooter";
  static std::string_view identifier();
  // Replaces the identifier; one that is not a store identifier is refused with an error line.
  static bool set_identifier(std::string_view identifier);
  // Letters, digits, '.' and '_', 1 to 255 characters, as store package names are.
  static bool is_valid_identifier(std::string_view identifier);
  // The name shown to the player (window title, store page).
  static std::string_view product_name();
  // The build's version text, for example "0.1".
  static std::string_view version();

  // Asks the frame loop to end after the current frame.
  static void quit();
  static bool quit_requested();

  // Frames per second the windowed loop paces itself to; 0 means no cap (vsync alone paces).
  // Headless runs ignore wall time and so ignore this. Negative values are stored as 0.
  static int target_frame_rate();
  static void set_target_frame_rate(int frames_per_second);

  // Back to the start-up state (the default identifier, no quit request, no frame-rate cap); for a
  // fresh run and for tests.
  static void reset();
};

}  // namespace hm::app
