#include <gtest/gtest.h>

#include "level/chapter_fixture.h"
#include "platform/app/application.h"
#include "platform/render/camera.h"
#include "ui/MoveUiElemetToCorners.h"

namespace hm::game::testing {
namespace {

class GameReferencesTest : public ChapterFixture {};

TEST_F(GameReferencesTest, TwoAccessesInOneSceneReturnTheKeptObjectWithoutSearchingAgain) {
  GameObject& first = world.create_object("First");
  auto& kept = first.add_component<MoveUiElemetToCorners>();
  world.create_object("Second").add_component<MoveUiElemetToCorners>();
  EXPECT_EQ(GameReferences::_MoveUiElemetToCorners(), &kept);
  first.set_active(false);  // a new search would now find the second one
  EXPECT_EQ(GameReferences::_MoveUiElemetToCorners(), &kept);
}

TEST_F(GameReferencesTest, AfterASceneLoadTheFirstAccessFindsTheNewScenesObject) {
  start_chapter(0);
  GamePlayHud* before = GameReferences::_GamePlayHud();
  ASSERT_NE(before, nullptr);
  const engine::Handle<GamePlayHud> old_hud(before);
  ASSERT_TRUE(world.load_scene_now("Gameplay_2"));
  EXPECT_FALSE(old_hud);
  GamePlayHud* after = GameReferences::_GamePlayHud();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after, world.find_first_of_type<GamePlayHud>());
  EXPECT_NE(engine::Handle<GamePlayHud>(after), old_hud);
}

TEST_F(GameReferencesTest, ASceneWithoutTheObjectAnswersNothingAndSearchesOnEveryAccess) {
  EXPECT_EQ(GameReferences::_GamePlayHud(), nullptr);
  EXPECT_EQ(GameReferences::UIController(), nullptr);
  EXPECT_EQ(GameReferences::Weapon_Assigner(), nullptr);
  auto& hud_now = world.create_object("Hud").add_component<GamePlayHud>();
  EXPECT_EQ(GameReferences::_GamePlayHud(), &hud_now);
}

TEST_F(GameReferencesTest, TheMainCameraIsTheCameraOfTheTaggedObjectOrNothing) {
  GameObject& tagged = world.create_object("Eye");
  tagged.set_tag("MainCamera");
  EXPECT_EQ(GameReferences::_MainCamera(), nullptr);
  auto& camera = tagged.add_component<render::Camera>();
  EXPECT_EQ(GameReferences::_MainCamera(), &camera);
}

TEST_F(GameReferencesTest, GoldPickedUpPlacesTheCoinAndStartsItsFlight) {
  GameObject& coin = world.create_object("Coin");
  coin.add_component<MoveUiElemetToCorners>();
  GameReferences::GoldPickedUp({40.0f, 60.0f, 0.0f});
  EXPECT_EQ(coin.transform().position().x, 40.0f);
  EXPECT_EQ(coin.transform().position().y, 60.0f);
}

TEST_F(GameReferencesTest, GoldPickedUpWithoutACornerMoverChangesNothing) {
  const std::size_t objects = world.object_count();
  GameReferences::GoldPickedUp({40.0f, 60.0f, 0.0f});
  EXPECT_EQ(world.object_count(), objects);
}

TEST_F(GameReferencesTest, ComponentsOfTypesBuiltLaterAreFoundByTheirRegisteredName) {
  struct WeaponAssignerStandIn : engine::Component {};
  engine::Registry::instance().component<WeaponAssignerStandIn>("WeaponAssigner");
  auto& assigner = world.create_object("Assigner").add_component<WeaponAssignerStandIn>();
  EXPECT_EQ(GameReferences::Weapon_Assigner(), &assigner);
}

TEST_F(GameReferencesTest, PlayerReferencesSetsTheTargetFrameRateOnItsFirstFrame) {
  app::Application::reset();
  start_chapter(0);
  EXPECT_EQ(app::Application::target_frame_rate(), 3000);
  app::Application::reset();
}

}  // namespace
}  // namespace hm::game::testing
