/*
 * Checks the static lookups of GameReferences against real worlds and scenes. An access searches
 * the world and keeps what it finds in a cache, so the tests care about when that cache may
 * answer: twice in one scene, after a scene load, across two Worlds and after a search that found
 * nothing. The rest follow lookups that need more than a type, such as the tagged camera or a
 * component found by its registered name, and the coin flight that GoldPickedUp starts. Game time
 * moves forward through the fixture, so objects are built and configured before the first frame
 * runs.
 */
#include <gtest/gtest.h>

#include "level/chapter_fixture.h"
#include "platform/app/application.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "ui/MoveUiElemetToCorners.h"

namespace hm::game::testing {
namespace {

class GameReferencesTest : public ChapterFixture {};

TEST_F(GameReferencesTest, TwoAccessesInOneSceneReturnTheKeptObjectWithoutSearchingAgain) {
  GameObject& first = world.create_object("First");
  auto& kept = first.add_component<MoveUiElemetToCorners>();
  world.create_object("Second").add_component<MoveUiElemetToCorners>();
  // This first access does the search and fills the cache; of the two matching objects, the one
  // created first is expected.
  EXPECT_EQ(GameReferences::_MoveUiElemetToCorners(), &kept);
  first.set_active(false);  // a new search would now find the second one
  EXPECT_EQ(GameReferences::_MoveUiElemetToCorners(), &kept);
}

TEST_F(GameReferencesTest, AfterASceneLoadTheFirstAccessFindsTheNewScenesObject) {
  start_chapter(0);
  auto* before = dynamic_cast<GamePlayHud*>(GameReferences::_GamePlayHud());
  ASSERT_NE(before, nullptr);
  // The raw pointer dangles once the old scene is gone, so the test keeps a handle, which can
  // still be asked whether its object lives.
  const engine::Handle<GamePlayHud> old_hud(before);
  ASSERT_TRUE(world.load_scene_now("Gameplay_2"));
  EXPECT_FALSE(old_hud);
  auto* after = dynamic_cast<GamePlayHud*>(GameReferences::_GamePlayHud());
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after, world.find_first_of_type<GamePlayHud>());
  // Handles are compared rather than addresses, because the new HUD may be allocated where the old
  // one was.
  EXPECT_NE(engine::Handle<GamePlayHud>(after), old_hud);
}

// The registry's cache is static and outlives a World; a handle into a World that is gone must not
// pick out whatever sits in the same slot of the next one.
TEST(GameReferencesAcrossWorlds, AHudKeptFromAWorldThatIsGoneIsNeverTheAnswerInTheNextOne) {
  engine::Log::set_stderr_enabled(false);
  register_game_ui_types(engine::Registry::instance());
  {
    World first;
    first.create_object("Hud").add_component<GamePlayHud>();
    // The access is here to fill the static cache with a handle into `first`, which ends at the
    // closing brace.
    ASSERT_NE(GameReferences::_GamePlayHud(), nullptr);
  }
  World second;
  GameObject& hidden = second.create_object("Hidden hud");
  hidden.add_component<GamePlayHud>();  // the slot the kept handle named in the first World
  // An inactive object is passed over by a search, so `hidden` can come back only through the
  // stale handle. That makes the two outcomes distinct: `hidden` means the old slot was believed,
  // `shown` means a new search ran.
  hidden.set_active(false);
  GamePlayHud& shown = second.create_object("Hud").add_component<GamePlayHud>();
  EXPECT_EQ(GameReferences::_GamePlayHud(), &shown);
}

TEST_F(GameReferencesTest, ASceneWithoutTheObjectAnswersNothingAndSearchesOnEveryAccess) {
  EXPECT_EQ(GameReferences::_GamePlayHud(), nullptr);
  EXPECT_EQ(GameReferences::UIController(), nullptr);
  EXPECT_EQ(GameReferences::Weapon_Assigner(), nullptr);
  // The HUD appears after a miss in the same scene. Had the null answer been kept, the next access
  // would still return null.
  auto& hud_now = world.create_object("Hud").add_component<GamePlayHud>();
  EXPECT_EQ(GameReferences::_GamePlayHud(), &hud_now);
}

TEST_F(GameReferencesTest, TheMainCameraIsTheCameraOfTheTaggedObjectOrNothing) {
  GameObject& tagged = world.create_object("Eye");
  tagged.set_tag("MainCamera");
  // The tag alone is not enough: the tagged object has no Camera yet, and that miss must not be
  // kept either.
  EXPECT_EQ(GameReferences::_MainCamera(), nullptr);
  auto& camera = tagged.add_component<render::Camera>();
  EXPECT_EQ(GameReferences::_MainCamera(), &camera);
}

TEST_F(GameReferencesTest, GoldPickedUpPlacesTheCoinAtItsScreenPointAndFliesItToTheCornerWhereItGoes) {
  world.add_system<ui::UiSystem>();
  GameObject& canvas = world.create_object("Canvas");
  canvas.add_component<ui::Canvas>();  // 800 x 600 stretched to the 1280 x 720 screen
  // Inside the batch the anchors, sizes and the mover's target are all set before the components
  // act on them.
  world.begin_batch();
  GameObject& corner = world.create_object("CoinCorner", &canvas);
  auto& corner_rect = corner.add_component<ui::UiRect>();
  // With both anchors and the pivot at the top right, the offset below counts inward from that
  // corner.
  corner_rect.anchor_min = corner_rect.anchor_max = corner_rect.pivot = {1.0f, 1.0f};
  corner_rect.set_anchored_position({-10.0f, -10.0f});
  GameObject& coin = world.create_object("Coin", &canvas);
  coin.add_component<ui::UiRect>().size_delta = {40.0f, 40.0f};
  auto& picture = coin.add_component<ui::Image>();
  picture.set_enabled(false);  // at rest before the first coin
  auto& mover = coin.add_component<MoveUiElemetToCorners>();
  mover.targetPosition = &corner;
  mover.timeToArrive = 0.5f;
  world.end_batch();
  GameObject& eye = world.create_object("Eye");
  eye.set_tag("MainCamera");
  eye.add_component<render::Camera>();
  frame();

  const engine::Vec3 screen_point = GameReferences::_MainCamera()->world_to_screen_point({2.0f, 1.0f, 10.0f});
  GameReferences::GoldPickedUp(screen_point);
  // The rectangle's minimum plus half its size is its centre, so the check holds whatever the
  // pivot is.
  const ui::ScreenRect shown = coin.get_component<ui::UiRect>()->screen_rect();
  EXPECT_NEAR(shown.min.x + shown.size.x * 0.5f, screen_point.x, 1e-3f);
  EXPECT_NEAR(shown.min.y + shown.size.y * 0.5f, screen_point.y, 1e-3f);

  // Half of the 0.5 second flight. The further 0.3 seconds below bring the total to 0.55, just
  // past the landing.
  run_game_seconds(0.25f);
  EXPECT_GT(coin.transform().position().x, screen_point.x);  // on its way
  EXPECT_TRUE(picture.enabled());
  run_game_seconds(0.3f);
  const engine::Vec3 target = corner.transform().position();
  EXPECT_NEAR(target.x, 1280.0f - 16.0f, 1e-3f);  // 10 canvas units from the corner at 1.6 pixels each
  EXPECT_NEAR(coin.transform().position().x, target.x, 1e-3f);
  EXPECT_NEAR(coin.transform().position().y, target.y, 1e-3f);
  EXPECT_FALSE(picture.enabled()) << "the landed coin stays on the corner";

  // The next coin flies the same element again, and it goes again.
  GameReferences::GoldPickedUp(screen_point);
  // Being left of the target again, halfway through, shows that the second flight started over
  // from the screen point.
  run_game_seconds(0.25f);
  EXPECT_TRUE(picture.enabled());
  EXPECT_LT(coin.transform().position().x, target.x);
  run_game_seconds(0.3f);
  EXPECT_FALSE(picture.enabled());
}

TEST_F(GameReferencesTest, GoldPickedUpWithoutACornerMoverChangesNothing) {
  // The world holds no mover here, so the call must return without creating a substitute object.
  const std::size_t objects = world.object_count();
  GameReferences::GoldPickedUp({40.0f, 60.0f, 0.0f});
  EXPECT_EQ(world.object_count(), objects);
}

TEST_F(GameReferencesTest, ComponentsOfTypesBuiltLaterAreFoundByTheirRegisteredName) {
  struct WeaponAssignerStandIn : engine::Component {};
  // The lookup goes by the registered name and not by the C++ type, so a local struct registered
  // under that name is found.
  engine::Registry::instance().component<WeaponAssignerStandIn>("WeaponAssigner");
  auto& assigner = world.create_object("Assigner").add_component<WeaponAssignerStandIn>();
  EXPECT_EQ(GameReferences::Weapon_Assigner(), &assigner);
}

TEST_F(GameReferencesTest, PlayerReferencesSetsTheTargetFrameRateOnItsFirstFrame) {
  // The frame rate is static state: the reset here drops what an earlier test left, and the one at
  // the end keeps 3000 from reaching later tests.
  app::Application::reset();
  start_chapter(0);
  EXPECT_EQ(app::Application::target_frame_rate(), 3000);
  app::Application::reset();
}

}  // namespace
}  // namespace hm::game::testing
