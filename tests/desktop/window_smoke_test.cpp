// Starts the real executable in a window under a virtual X server and checks the picture it saved
// of its last frame (skipped where xvfb-run is not installed), and without any display.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "platform/render/image.h"

namespace hm::desktop {
namespace {

struct Rgb {
  int r, g, b;
};

Rgb pixel(const render::Image& image, const int x, const int y_from_top) {
  const std::size_t at = (static_cast<std::size_t>(y_from_top) * image.width + x) * 4;
  return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
}

bool near(const Rgb a, const Rgb b) {
  return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

TEST(WindowSmokeTest, TheWindowedGameDrawsItsSceneAndUiIntoTheScreenshot) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const std::filesystem::path shot =
      std::filesystem::path(::testing::TempDir()) / "hollowmarch_window_smoke.png";
  std::filesystem::remove(shot);
  // The fixture scene: a cube on a dark blue clear, a red gauge filled 70% clockwise from the top in
  // the bottom-left corner, a checker picture in the bottom-right, a title along the top. The GL
  // driver and D-Bus keep a few allocations to the end, so leak reports are off for this child.
  const std::string command = "HM_ASSETS='" HM_SOURCE_DIR
                              "/tests/fixtures/desktop/assets' ASAN_OPTIONS=detect_leaks=0 "
                              "xvfb-run -a -s '-screen 0 1280x720x24' '" HM_GAME_EXECUTABLE
                              "' --frames 5 --screenshot '" +
                              shot.string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  ASSERT_TRUE(std::filesystem::exists(shot));

  std::string error;
  const std::optional<render::Image> image = render::Image::load_file(shot, error);
  ASSERT_TRUE(image) << error;
  ASSERT_EQ(image->width, 1280);
  ASSERT_EQ(image->height, 720);

  std::set<std::tuple<int, int, int>> colours;
  for (int y = 0; y < image->height; y += 7) {
    for (int x = 0; x < image->width; x += 7) {
      const Rgb p = pixel(*image, x, y);
      colours.insert({p.r, p.g, p.b});
    }
  }
  EXPECT_GT(colours.size(), 10u) << "the picture is blank";

  const Rgb clear{31, 36, 51};  // the camera's clear colour (0.12, 0.14, 0.2)
  EXPECT_TRUE(near(pixel(*image, 5, 5), clear));
  // The canvas is 800 x 600 units scaled by 1.6: the gauge covers x 64..320, y 400..656 from the top.
  EXPECT_TRUE(near(pixel(*image, 280, 620), Rgb{217, 38, 26})) << "the filled part of the gauge";
  EXPECT_TRUE(near(pixel(*image, 100, 430), clear)) << "the unfilled upper-left of the gauge";
  // The checker's top-left square is yellow: pictures are not upside down.
  EXPECT_TRUE(near(pixel(*image, 985, 425), Rgb{240, 200, 40}));
}

TEST(WindowSmokeTest, WithoutADisplayTheGameSaysSoAndRunsHeadless) {
  // SDL would fall back to drawing off screen; a window nobody sees is no window for a player.
  const std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 '" HM_GAME_EXECUTABLE
      "' --frames 3 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  EXPECT_EQ(pclose(pipe), 0) << output;
  EXPECT_NE(output.find("hollowmarch: no window (no display"), std::string::npos) << output;
  EXPECT_NE(output.find("); running headless"), std::string::npos) << output;
}

}  // namespace
}  // namespace hm::desktop
