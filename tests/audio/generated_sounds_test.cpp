// The asset tool's sounds as the game reads them.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/audio_clip.h"

namespace hm::audio {
namespace {

// Reads the sounds from a path relative to the working directory, so the test must run where
// assets/sounds can be found.
TEST(GeneratedSounds, EverySoundDecodesAsMonoAtTheGamesRateWithSomethingToHear) {
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("assets/sounds")) {
    if (entry.path().extension() != ".wav") continue;
    ++count;
    const auto clip = AudioClip::load(entry.path());
    ASSERT_NE(clip, nullptr) << entry.path();
    EXPECT_EQ(clip->channels(), 1) << entry.path();
    EXPECT_EQ(clip->sample_rate(), 22050) << entry.path();
    EXPECT_GT(clip->length(), 0.02f) << entry.path();
    std::int16_t loudest = 0;
    for (const std::int16_t sample : clip->samples())
      loudest = std::max<std::int16_t>(loudest, std::abs(sample));
    // 8000 is about a quarter of the 16-bit full scale of 32767.
    EXPECT_GT(loudest, 8000) << entry.path() << " is nearly silent";
  }
  // Without this an empty folder would pass, as the loop would have checked nothing.
  EXPECT_GT(count, 40u);
}

}  // namespace
}  // namespace hm::audio
