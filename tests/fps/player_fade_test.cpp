// The screen fade: the level-start fade-in, the death fade with its one ad request before the
// level-failed panel, and the map restart's fade and reload.

#include "fps/player_fixture.h"
#include "platform/ui/image.h"

namespace hm::fps::testing {
namespace {

// Steps frames until a stretch of unscaled time has passed and samples opacity, overlay, failed
// panel and ad count on either side of each expected moment. Where a fade exists, death and
// restart darken the screen first and act only once it is dark. start_arena builds the scene and
// runs one frame, so the fade-in has just begun when it returns. Settings such as with_fade are
// read during that build and are therefore set before it.
TEST_F(PlayerFixture, LevelStartFadesInOverOneAndAHalfSecondsWithoutAnAd) {
  start_arena();
  EXPECT_GT(fade().opacity(), 0.9f);
  EXPECT_TRUE(overlay().active_self());
  run_real_seconds(1.4f);
  EXPECT_GT(fade().opacity(), 0.0f);
  run_real_seconds(0.2f);
  EXPECT_FLOAT_EQ(fade().opacity(), 0.0f);
  EXPECT_FALSE(overlay().active_self()) << "a clear overlay is hidden";
  EXPECT_EQ(ads().requests, 0);
}

TEST_F(PlayerFixture, DeathFadeAsksForOneAdWhenDarkThenShowsTheFailedPanelAndClearsASecondLater) {
  start_arena();
  // Two seconds outlast the 1.5 second fade-in, so the death fade starts from a clear screen.
  run_real_seconds(2.0f);
  vitals().apply_damage(150.0f);
  EXPECT_TRUE(vitals().is_dead());
  EXPECT_FLOAT_EQ(vitals().hit_points, 0.0f);

  // The checks at 1.1 and 1.25 seconds after death bracket the moment of full darkness.
  run_real_seconds(1.1f);
  EXPECT_EQ(ads().requests, 0) << "not yet fully dark";
  EXPECT_FALSE(failed_panel().active_self());
  run_real_seconds(0.15f);
  EXPECT_EQ(ads().requests, 1);
  EXPECT_FLOAT_EQ(ads().opacity_at_request, 1.0f);
  EXPECT_FALSE(ads().panel_shown_at_request) << "the panel comes only after the ad request";
  EXPECT_TRUE(failed_panel().active_self());
  EXPECT_FLOAT_EQ(overlay().get_component<ui::Image>()->color.a, 1.0f);

  run_real_seconds(1.05f);
  EXPECT_FALSE(overlay().active_self());
  vitals().apply_damage(10.0f);
  run_real_seconds(3.0f);
  EXPECT_EQ(ads().requests, 1) << "a dead player dies once";
}

TEST_F(PlayerFixture, DeathWithoutAnAdRotationStillShowsTheFailedPanel) {
  // SetUp has installed this hook, so it is cleared here, before the scene runs.
  game_hooks().ads_manager = nullptr;
  start_arena();
  vitals().apply_damage(1000.0f);
  run_real_seconds(1.3f);
  EXPECT_TRUE(failed_panel().active_self());
}

TEST_F(PlayerFixture, RestartFromThePausedMenuFadesInRealTimeThenReloadsAtNormalSpeed) {
  start_arena();
  run_real_seconds(2.0f);
  const engine::ObjectHandle old_player = &vitals().game_object();
  input->press(input::Key::escape);
  frame();
  ASSERT_FLOAT_EQ(world.clock().time_scale(), 0.0f);

  // The second call arrives while the first restart is still fading; the single ad request counted
  // below shows that it starts nothing new.
  vitals().restart_map();
  vitals().restart_map();
  EXPECT_FALSE(vitals().menu_shown);
  EXPECT_FALSE(menu()->enabled());
  // The time scale is 0 here, so a fade driven by scaled time would never finish.
  run_real_seconds(1.1f);
  EXPECT_TRUE(old_player) << "the scene stays until the fade is dark";
  run_real_seconds(0.2f);
  EXPECT_FALSE(old_player);
  // The static count is used because the old scene's ad component went with the reload and the new
  // one counts from 0.
  EXPECT_EQ(TestAdsManager::all_requests, 1);
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 1.0f);
  EXPECT_FALSE(failed_panel().active_self());
  EXPECT_GT(fade().opacity(), 0.9f) << "the new scene fades in";
}

TEST_F(PlayerFixture, RestartWithoutAFadeReloadsAtTheEndOfTheFrame) {
  with_fade = false;
  start_arena();
  const engine::ObjectHandle old_player = &vitals().game_object();
  vitals().RestartMap();
  frame();
  EXPECT_FALSE(old_player);
  EXPECT_FALSE(vitals().is_dead());
}

}  // namespace
}  // namespace hm::fps::testing
