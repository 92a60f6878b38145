/*
 * Drives the OpenAL output through a loopback device, which mixes into a buffer the test can
 * inspect, so no sound hardware is needed. Voices are started from a generated clip, and their ids
 * then serve to stop them; id 0 means that no voice was given. The last test covers the choice
 * between a real device and the silent output.
 */
#include "platform/audio/openal_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "audio/wav_bytes.h"
#include "platform/audio/audio_clip.h"

namespace hm::audio {
namespace {

// A loud square wave, so the mixed output is plainly not silence.
std::shared_ptr<const AudioClip> square_clip() {
  // Half a second at 8000 Hz. The sign flips every 20 samples, so a period is 40 samples and the
  // tone 200 Hz.
  PcmData pcm{1, 8000, std::vector<std::int16_t>(4000)};
  for (std::size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] = (i / 20) % 2 == 0 ? 20000 : -20000;
  return std::make_shared<const AudioClip>("square", std::move(pcm));
}

int peak(const std::vector<std::int16_t>& samples) {
  int loudest = 0;
  // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
  for (const std::int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  return loudest;
}

TEST(OpenAlOutput, LoopbackDeviceMixesAVoiceAndStopsIt) {
  const auto output = OpenAlOutput::open_loopback(44100);
  ASSERT_NE(output, nullptr) << "OpenAL Soft offers loopback devices";
  const auto clip = square_clip();
  const VoiceId voice = output->start(*clip, VoiceSettings{}, 0.0f);
  ASSERT_NE(voice, 0u);
  EXPECT_EQ(output->voices_playing(), 1u);

  std::vector<std::int16_t> mixed(2 * 1024);
  ASSERT_TRUE(output->render(mixed));
  EXPECT_GT(peak(mixed), 1000);

  output->stop(voice);
  output->stop(voice);  // a stale id is ignored
  EXPECT_EQ(output->voices_playing(), 0u);
  ASSERT_TRUE(output->render(mixed));  // a stopped voice fades out within this block
  ASSERT_TRUE(output->render(mixed));
  EXPECT_LT(peak(mixed), 16);  // silence, give or take the mixer's rounding
}

TEST(OpenAlOutput, EveryVoiceBusyGivesNoVoiceRatherThanStealing) {
  const auto output = OpenAlOutput::open_loopback(22050);
  ASSERT_NE(output, nullptr);
  const auto clip = square_clip();
  // Takes up the whole pool, so the next start has no free voice and must return 0.
  for (std::size_t i = 0; i < OpenAlOutput::kVoiceCount; ++i) EXPECT_NE(output->start(*clip, {}, 0.0f), 0u);
  EXPECT_EQ(output->start(*clip, {}, 0.0f), 0u);
  EXPECT_EQ(output->start(AudioClip(), {}, 0.0f), 0u);
}

TEST(OpenAlOutput, WindowedStartUpFallsBackToSilenceWithoutADevice) {
  const auto output = open_audio_output(false);
  ASSERT_NE(output, nullptr);
  // Both names pass, because the machine running the test may have no sound device.
  EXPECT_TRUE(output->name() == "OpenAL Soft" || output->name() == "silent");
  EXPECT_EQ(open_audio_output(true)->name(), "silent");
}

}  // namespace
}  // namespace hm::audio
