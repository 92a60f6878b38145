/*
 * Decodes WAV bytes built in memory, and a few files from disk, into 16-bit samples and checks the
 * result. Unusable input must still give a non-null clip, but an empty one with a logged error, so
 * callers can test empty() instead of a null pointer. The broken files are mostly made by cutting
 * or patching a good one at offsets worked out from the chunk layout.
 */
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "audio/wav_bytes.h"
#include "platform/engine/log.h"

namespace hm::audio {
namespace {

using test::WavSpec;

TEST(WavClip, SixteenBitStereoKeepsSamplesAndLength) {
  // The spec reads format, channels, rate, bits, frames: 4000 frames at 8000 Hz last 0.5 s, and
  // two channels make 8000 samples.
  const auto clip = AudioClip::decode(test::wav({1, 2, 8000, 16, 4000}), "stereo.wav");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->sample_rate(), 8000);
  EXPECT_EQ(clip->frame_count(), 4000u);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  ASSERT_EQ(clip->samples().size(), 8000u);
  EXPECT_EQ(clip->samples()[3], 21);
  // 7999 * 7 is 55993, too large for 16 signed bits, so the expected sample wraps to -9543.
  EXPECT_EQ(clip->samples()[7999], static_cast<std::int16_t>((7999u * 7u) & 0xFFFFu));
}

TEST(WavClip, EightBitIsCentredAndWidened) {
  const auto clip = AudioClip::decode(test::wav({1, 1, 11025, 8, 256}), "byte.wav");
  ASSERT_EQ(clip->frame_count(), 256u);
  // Eight-bit WAV samples are unsigned around 128, so a byte b becomes (b - 128) * 256: 0 gives
  // -32768 and 255 gives 32512.
  EXPECT_EQ(clip->samples()[0], -32768);
  EXPECT_EQ(clip->samples()[128], 0);
  EXPECT_EQ(clip->samples()[255], 127 * 256);
}

TEST(WavClip, SkipsUnknownChunksIncludingOddSizedOnes) {
  std::vector<std::uint8_t> extra;
  test::put_tag(extra, "LIST");
  test::put_u32(extra, 3);
  // The chunk size says 3 and leaves out the pad byte; a reader that moved on by 3 alone would
  // look for "fmt " one byte early.
  extra.insert(extra.end(), {'a', 'b', 'c', 0});  // three bytes and the pad byte
  const WavSpec spec{1, 1, 8000, 16, 80};
  const auto clip =
      AudioClip::decode(test::riff({extra, test::fmt_chunk(spec), test::data_chunk(spec)}), "list.wav");
  EXPECT_EQ(clip->frame_count(), 80u);
}

struct BadFile {
  const char* name;
  std::vector<std::uint8_t> bytes;
};

// Keeps the first `keep` bytes; `keep` must not exceed the size, or resize would append zeros
// instead of cutting.
std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t keep) {
  bytes.resize(keep);
  return bytes;
}

class BadAudioFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadAudioFile, GivesAnEmptyClipAndAnErrorLine) {
  engine::Log::clear_capture();
  const auto clip = AudioClip::decode(GetParam().bytes, "bad.wav");
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(clip->empty());
  EXPECT_FLOAT_EQ(clip->length(), 0.0f);
  ASSERT_EQ(engine::Log::captured().size(), 1u);
  EXPECT_EQ(engine::Log::captured()[0].level, engine::LogLevel::error);
  EXPECT_NE(engine::Log::captured()[0].text.find("bad.wav"), std::string::npos);
}

// Its file is 244 bytes: 12 of RIFF header, 24 of fmt chunk, 8 of data header and 200 of samples.
// A cut at 30 therefore ends inside the fmt body, and one at 100 leaves 56 bytes of samples.
const WavSpec kGood{1, 1, 8000, 16, 100};

INSTANTIATE_TEST_SUITE_P(
    Cases, BadAudioFile,
    ::testing::Values(BadFile{"empty", {}}, BadFile{"not_audio", {'h', 'e', 'l', 'l', 'o'}},
                      BadFile{"riff_header_only", cut(test::wav(kGood), 8)},
                      BadFile{"truncated_in_fmt", cut(test::wav(kGood), 30)},
                      BadFile{"truncated_in_data", cut(test::wav(kGood), 100)},
                      BadFile{"no_fmt", test::riff({test::data_chunk(kGood)})},
                      BadFile{"no_data", test::riff({test::fmt_chunk(kGood)})},
                      BadFile{"float_samples", test::wav({3, 1, 8000, 32, 10})},
                      BadFile{"three_channels", test::wav({1, 3, 8000, 16, 10})},
                      BadFile{"twenty_four_bits", test::wav({1, 1, 8000, 24, 10})},
                      BadFile{"zero_rate", test::wav({1, 1, 0, 16, 10})},
                      BadFile{"ogg_garbage", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 1, 2, 3}}),
    [](const ::testing::TestParamInfo<BadFile>& param_info) { return std::string(param_info.param.name); });

TEST(WavClip, InconsistentBlockAlignIsRefused) {
  std::vector<std::uint8_t> bytes = test::wav(kGood);
  // Skips the RIFF header (12), the fmt chunk's own header (8) and the fields before block align
  // (12), which lands on its low byte.
  bytes[12 + 8 + 12] = 4;  // block align of a 16-bit mono file must be 2
  EXPECT_TRUE(AudioClip::decode(bytes, "align.wav")->empty());
}

TEST(WavClip, ChunkSizeNearFourGigabytesDoesNotReadPastTheEnd) {
  std::vector<std::uint8_t> bytes = test::wav(kGood);
  // RIFF header, whole fmt chunk, then the "data" tag: the size field starts at byte 40.
  const std::size_t data_size_at = 12 + 24 + 4;
  for (std::size_t i = 0; i < 4; ++i) bytes[data_size_at + i] = 0xFF;
  EXPECT_TRUE(AudioClip::decode(bytes, "huge.wav")->empty());
}

TEST(AudioClipFile, LoadsFromDiskAndReportsAMissingFile) {
  const auto dir = std::filesystem::temp_directory_path() / "hm_audio_clip_test";
  std::filesystem::create_directories(dir);
  const auto path = dir / "tone.wav";
  const auto bytes = test::wav({1, 1, 8000, 16, 800});
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the load below reads the file.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  EXPECT_FLOAT_EQ(AudioClip::load(path)->length(), 0.1f);

  engine::Log::clear_capture();
  EXPECT_TRUE(AudioClip::load(dir / "missing.wav")->empty());
  EXPECT_EQ(engine::Log::captured().size(), 1u);
  std::filesystem::remove_all(dir);
}

TEST(OggClip, DecodesAVorbisFile) {
  const auto clip = AudioClip::load(std::filesystem::path("tests/fixtures/audio/tone.ogg"));
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->sample_rate(), 8000);
  EXPECT_NEAR(clip->length(), 0.25f, 0.01f);
}

}  // namespace
}  // namespace hm::audio
