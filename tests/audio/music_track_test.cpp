/*
 * Checks that overlapping music tracks behave like a stack: the one activated last is heard alone,
 * and the one beneath it resumes when it goes. Tracks are switched by activating their objects,
 * and the world is stepped before listening. A silent output stands in for a sound device.
 */
#include "platform/audio/music_track.h"

#include <gtest/gtest.h>

#include <memory>

#include "audio/wav_bytes.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/silent_output.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace hm::audio {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class MusicTrackTest : public ::testing::Test {
 protected:
  MusicTrackTest() { world.add_system<AudioSystem>(std::make_unique<SilentOutput>()); }

  // An inactive object with a one-second piece of music.
  engine::GameObject& track(const char* name) {
    engine::GameObject& object = world.create_object(name);
    // Inactive while being put together, so the test decides when and in what order the tracks
    // start.
    object.set_active(false);
    auto& source = object.add_component<AudioSource>();
    // Any playing must then come from MusicTrack, not from the source starting itself.
    source.play_on_awake = false;
    source.clip = ClipAsset("music.wav", AudioClip::decode(test::wav({1, 1, 6000, 16, 6000}), "music.wav"));
    object.add_component<MusicTrack>();
    return object;
  }
  static bool sounding(const engine::GameObject& object) {
    return object.get_component<AudioSource>()->is_playing();
  }

  engine::World world;
};

TEST_F(MusicTrackTest, TheLatestTrackIsHeardAloneAndTheOneBelowResumesWhenItGoes) {
  engine::GameObject& chapter = track("Chapter");
  engine::GameObject& ending = track("Ending");
  chapter.set_active(true);
  world.step(kFrame);
  EXPECT_TRUE(sounding(chapter));

  ending.set_active(true);
  world.step(kFrame);
  EXPECT_FALSE(sounding(chapter));
  EXPECT_TRUE(sounding(ending));
  // 90 steps are 1.5 s, longer than the one-second clip (6000 frames at 6000 Hz), so only a
  // looping track is still playing.
  for (int i = 0; i < 90; ++i) world.step(kFrame);
  EXPECT_TRUE(sounding(ending)) << "music loops";

  ending.set_active(false);
  world.step(kFrame);
  EXPECT_TRUE(sounding(chapter));
  EXPECT_EQ(MusicTrack::heard(), chapter.get_component<MusicTrack>());

  // A track that goes while another is heard leaves the music alone.
  ending.set_active(true);
  chapter.set_active(false);
  world.step(kFrame);
  EXPECT_TRUE(sounding(ending));
  world.destroy(ending);
  world.step(kFrame);
  // Chapter is inactive and Ending destroyed, so nothing is left to resume and heard() must not
  // keep a pointer to the destroyed track.
  EXPECT_EQ(MusicTrack::heard(), nullptr);
}

}  // namespace
}  // namespace hm::audio
