// Renders the showroom in a window under a virtual X server (skipped where xvfb-run is not
// installed) and compares the picture, shrunk to 80 x 45, with the stored reference: the look of the
// game cannot change unseen. After a deliberate change of look, run this test with
// HM_UPDATE_SHOWROOM_REFERENCE=1 to store the new picture, and look at it before committing it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/image.h"

namespace hm::desktop {
namespace {

constexpr int kWidth = 80;
constexpr int kHeight = 45;
// Mean difference per channel (0..255) allowed over the whole picture, and in any one cell; room
// for another software rasteriser's rounding, not for a missing sky, shadow or wall.
constexpr double kMeanTolerance = 6.0;
constexpr int kCellTolerance = 48;

// The picture shrunk by averaging whole blocks of pixels.
render::Image shrink(const render::Image& image) {
  render::Image small = render::Image::solid(kWidth, kHeight, 0, 0, 0);
  const int block_x = image.width / kWidth;
  const int block_y = image.height / kHeight;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int by = 0; by < block_y; ++by) {
          for (int bx = 0; bx < block_x; ++bx) {
            const std::size_t at =
                (static_cast<std::size_t>(y * block_y + by) * image.width + x * block_x + bx) * 4 + c;
            sum += image.rgba[at];
          }
        }
        small.rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4 + c] =
            static_cast<std::uint8_t>(sum / (block_x * block_y));
      }
    }
  }
  return small;
}

TEST(ShowroomReferenceTest, TheShowroomLooksAsStored) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const std::filesystem::path shot = std::filesystem::path(::testing::TempDir()) / "hollowmarch_showroom.png";
  const std::filesystem::path reference = HM_SOURCE_DIR "/tests/fixtures/desktop/showroom_reference.png";
  std::filesystem::remove(shot);
  // Fixed frame time and seed: the zombie, the particles and the picture are the same every run.
  const std::string command = "HM_ASSETS='" HM_SOURCE_DIR
                              "/assets' ASAN_OPTIONS=detect_leaks=0 "
                              "xvfb-run -a -s '-screen 0 1280x720x24' '" HM_GAME_EXECUTABLE
                              "' --scene Showroom --seed 7 --frames 90 --screenshot '" +
                              shot.string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::string error;
  const std::optional<render::Image> picture = render::Image::load_file(shot, error);
  ASSERT_TRUE(picture) << error;
  ASSERT_EQ(picture->width, 1280);
  ASSERT_EQ(picture->height, 720);
  const render::Image small = shrink(*picture);
  if (std::getenv("HM_UPDATE_SHOWROOM_REFERENCE") != nullptr) {
    ASSERT_TRUE(small.save_png(reference, error)) << error;
    GTEST_SKIP() << "stored a new reference picture: " << reference;
  }
  const std::optional<render::Image> stored = render::Image::load_file(reference, error);
  ASSERT_TRUE(stored) << error;
  ASSERT_EQ(stored->width, kWidth);
  ASSERT_EQ(stored->height, kHeight);
  double total = 0.0;
  int worst = 0;
  for (std::size_t i = 0; i < small.rgba.size(); i += 4) {
    for (std::size_t c = 0; c < 3; ++c) {
      const int difference = std::abs(int{small.rgba[i + c]} - int{stored->rgba[i + c]});
      total += difference;
      worst = std::max(worst, difference);
    }
  }
  const double mean = total / (kWidth * kHeight * 3);
  EXPECT_LE(mean, kMeanTolerance) << "the showroom looks different from " << reference;
  EXPECT_LE(worst, kCellTolerance) << "part of the showroom looks different from " << reference;
}

}  // namespace
}  // namespace hm::desktop
