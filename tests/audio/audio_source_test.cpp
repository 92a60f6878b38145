#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>

#include "audio/wav_bytes.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/play_clip_at_point.h"
#include "platform/audio/silent_output.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace hm::audio {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A clip of `frames` frames at 60 frames per second of sound: `frames` game frames long.
ClipAsset clip_of_frames(std::uint32_t frames) {
  return ClipAsset("test.wav", AudioClip::decode(test::wav({1, 1, 6000, 16, frames * 100}), "test.wav"));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() { world.add_system<AudioSystem>(std::make_unique<SilentOutput>()); }

  AudioSource& make_source(const ClipAsset& clip) {
    auto& source = world.create_object("Speaker").add_component<AudioSource>();
    source.play_on_awake = false;
    source.clip = clip;
    return source;
  }
  // Steps until the source stops; returns after how many frames it still played. A sound starts at
  // the end of the frame it is played in (or the next frame, played between frames) and lasts its
  // length from there.
  int frames_until_silent(const AudioSource& source, int limit = 1000) {
    int frames = 0;
    while (frames < limit) {
      world.step(kFrame);
      if (!source.is_playing()) return frames;
      ++frames;
    }
    return frames;
  }

  engine::World world;
};

TEST_F(AudioSourceTest, PlaysForItsClipsLengthAndEndsOnTheRightFrame) {
  struct Case {
    std::uint32_t clip_frames;
    float pitch;
    int playing_frames;
  };
  for (const Case c : {Case{30, 1.0f, 30}, Case{30, 2.0f, 15}, Case{1, 1.0f, 1}, Case{45, 0.5f, 90}}) {
    AudioSource& source = make_source(clip_of_frames(c.clip_frames));
    source.pitch = c.pitch;
    source.play();
    EXPECT_TRUE(source.is_playing());
    EXPECT_EQ(frames_until_silent(source), c.playing_frames)
        << c.clip_frames << " frames at pitch " << c.pitch;
  }
}

TEST_F(AudioSourceTest, TimeCountsSecondsIntoTheClipAtItsPitch) {
  AudioSource& source = make_source(clip_of_frames(60));
  source.pitch = 2.0f;
  source.play();
  world.step(kFrame);  // the play frame itself does not advance
  for (int i = 0; i < 10; ++i) world.step(kFrame);
  EXPECT_NEAR(source.time(), 20.0f / 60.0f, 1e-4f);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingUntilStopped) {
  AudioSource& source = make_source(clip_of_frames(10));
  source.loop = true;
  source.play();
  for (int i = 0; i < 100; ++i) world.step(kFrame);
  EXPECT_TRUE(source.is_playing());
  EXPECT_LT(source.time(), 10.0f / 60.0f);
  source.stop();
  EXPECT_FALSE(source.is_playing());
  world.step(kFrame);
  EXPECT_FALSE(source.is_playing());
}

TEST_F(AudioSourceTest, PlayOnAwakeAndPlayOneShotCountAsPlaying) {
  auto& object = world.create_object("Speaker");
  object.set_active(false);
  auto& source = object.add_component<AudioSource>();
  source.clip = clip_of_frames(5);
  object.set_active(true);
  EXPECT_TRUE(source.is_playing());
  source.stop();

  source.play_one_shot(clip_of_frames(3), 0.5f);
  EXPECT_TRUE(source.is_playing());
  EXPECT_FLOAT_EQ(source.time(), 0.0f);  // one-shots have no place in the clip's time
  EXPECT_EQ(frames_until_silent(source), 3);
}

TEST_F(AudioSourceTest, EmptyClipNeverPlays) {
  AudioSource& source = make_source(ClipAsset("broken.wav", AudioClip::decode({}, "broken.wav")));
  source.play();
  EXPECT_FALSE(source.is_playing());
  source.play_one_shot(source.clip);
  EXPECT_FALSE(source.is_playing());
}

TEST_F(AudioSourceTest, SoundsGoOnWhileTimeStandsStill) {
  AudioSource& source = make_source(clip_of_frames(10));
  world.clock().set_time_scale(0.0f);
  source.play();
  EXPECT_EQ(frames_until_silent(source), 10);
}

TEST_F(AudioSourceTest, OneShotAtAPointRemovesItsObjectAfterTheClip) {
  const engine::ObjectHandle object = play_clip_at_point(clip_of_frames(6), {1.0f, 2.0f, 3.0f}, 0.75f);
  ASSERT_TRUE(object);
  EXPECT_EQ(object->transform().position(), (engine::Vec3{1.0f, 2.0f, 3.0f}));
  const AudioSource* source = object->get_component<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_FLOAT_EQ(source->spatial_blend, 1.0f);
  EXPECT_FLOAT_EQ(source->volume, 0.75f);

  for (int frame = 1; frame <= 7; ++frame) {
    world.step(kFrame);
    ASSERT_TRUE(object) << "removed too early, frame " << frame;
  }
  // The sound started at the end of frame 1 and ended at the end of frame 7; the object goes at
  // the end of the next frame.
  world.step(kFrame);
  EXPECT_FALSE(object);
}

TEST_F(AudioSourceTest, OneShotAtAPointWithoutAClipCreatesNothing) {
  const std::size_t before = world.object_count();
  EXPECT_FALSE(play_clip_at_point(ClipAsset(), {}));
  EXPECT_EQ(world.object_count(), before);
}

}  // namespace
}  // namespace hm::audio
