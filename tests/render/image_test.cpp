/*
 * Checks that an image comes back unchanged after being saved as PNG and loaded, and that bytes
 * which are not a complete picture give no image but an error message.
 */
#include "platform/render/image.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hm::render {
namespace {

TEST(ImageTest, PngRoundTripKeepsThePixels) {
  // The sides differ so that swapped width and height would show, and the alpha is neither 0 nor
  // 255 so that a lost alpha channel would too.
  Image image = Image::solid(3, 2, 10, 20, 30, 40);
  // One differing pixel in the corner makes flipped or reordered rows compare unequal.
  image.rgba[0] = 200;
  const auto file = std::filesystem::temp_directory_path() / "hm_image_test.png";
  std::string error;
  ASSERT_TRUE(image.save_png(file, error)) << error;
  const auto loaded = Image::load_file(file, error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->width, 3);
  EXPECT_EQ(loaded->height, 2);
  EXPECT_EQ(loaded->rgba, image.rgba);
  std::filesystem::remove(file);
}

TEST(ImageTest, DataThatIsNotAUsablePictureIsRefused) {
  // A PNG header claiming 100000 x 100000 pixels: refused before any pixel memory is taken.
  const unsigned char huge_png[] = {0x89, 'P',  'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0, 0,
                                    13,   'I',  'H', 'D', 'R',  0,    1,    0x86, 0xa0, 0, 1,
                                    0x86, 0xa0, 8,   6,   0,    0,    0,    0,    0,    0, 0};
  // The claimed size here is only 4 x 4, so the refusal cannot come from the size; no pixel data
  // follows the header.
  const unsigned char truncated_png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0,
                                         13,   'I', 'H', 'D', 'R',  0,    0,    0,    4, 0, 0,
                                         0,    4,   8,   6,   0,    0,    0,    0,    0, 0, 0};
  // The binary cases pass their length because they hold zero bytes, at which a C string would
  // end.
  const std::string cases[] = {
      "",
      "plain text, not a picture",
      std::string(reinterpret_cast<const char*>(huge_png), sizeof huge_png),
      std::string(reinterpret_cast<const char*>(truncated_png), sizeof truncated_png),
      std::string("\xff\xd8\xff\xe0 broken jpeg", 16),
  };
  for (const std::string& bytes : cases) {
    std::string error;
    EXPECT_FALSE(Image::decode(bytes, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace hm::render
