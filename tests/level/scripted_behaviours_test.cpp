// The cutscene choice, the swipe and aiming tutorials, the climb trigger, the under-scene catcher and
// the 2D respawn.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "level/CollidePlayerUnderScene.h"
#include "level/EdgeClimbTriggerActivate.h"
#include "level/Respawn.h"
#include "level/animing.h"
#include "level/cutscene.h"
#include "level/mission_fixture.h"
#include "level/playcutscene.h"
#include "level/zombiecontroller.h"
#include "platform/animation/animator.h"
#include "platform/fps/npc_brain.h"
#include "platform/physics/box_collider.h"
#include "progress/pref_keys.h"

namespace hm::game::testing {
namespace {

using engine::Log;

// Shared by the tests of this suite that need a loaded world. It adds a scene named "Cutscene" to
// whatever MissionFixture sets up, and a way to count captured log lines.
class ScriptedTest : public MissionFixture {
 protected:
  void SetUp() override {
    MissionFixture::SetUp();
    // Registering only stores this builder; the objects come into being when a test loads the
    // scene. Film and Game both start inactive, so whichever one is shown after a frame was
    // switched on by the chooser and not by the setup.
    scenes.add("Cutscene", [](World& w) {
      GameObject& film = w.create_object("Film");
      film.set_active(false);
      GameObject& game = w.create_object("Game");
      game.set_active(false);
      auto& chooser = w.create_object("Chooser").add_component<playcutscene>();
      chooser.cutscene = &film;
      chooser.gameplay = &game;
    });
  }
  // Compares the whole line, not a part of it, so a longer message that happens to contain the
  // text is not counted. That makes an exact "once" check possible, which a plain contains test
  // could not give.
  int lines_equal(std::string_view text) const {
    int n = 0;
    for (const auto& line : Log::captured()) n += line.text == text ? 1 : 0;
    return n;
  }
};

// Walks both branches of the choice against one store. The first load finds no flags and shows the
// film; Onkill writes both flags at once, and the second load reads them and goes straight to the
// game.
TEST_F(ScriptedTest, AFreshStoreShowsTheCutsceneAndItsEndLeadsToTheGameForGood) {
  ASSERT_TRUE(world.load_scene_now("Cutscene"));
  frame();
  EXPECT_TRUE(shown("Film"));
  EXPECT_FALSE(shown("Game"));

  world.find_first_of_type<playcutscene>()->Onkill();
  EXPECT_EQ(store.get_int(PrefKeys::gamescene, 0), 1);
  EXPECT_EQ(store.get_int(PrefKeys::cutsecne, 0), 1);
  // 2.9 s and then 0.2 s bracket a delay of three seconds: the scene must still be the cutscene at
  // 2.9 s and must have changed by 3.1 s.
  run_game_seconds(2.9f);
  EXPECT_EQ(world.active_scene_name(), "Cutscene");
  run_game_seconds(0.2f);
  EXPECT_EQ(world.active_scene_name(), "GamePlay");

  // The scene is built anew here but the store is kept, so only the saved flags can make this load
  // differ from the first.
  ASSERT_TRUE(world.load_scene_now("Cutscene"));
  frame();
  EXPECT_FALSE(shown("Film"));
  EXPECT_TRUE(shown("Game"));
}

// Builds a swipe tutorial by hand inside a started mission: a zombie with an animator and a brain,
// and four hidden hints wired to the fields of the component.
class SwipeTutorialTest : public ScriptedTest {
 protected:
  void SetUp() override {
    ScriptedTest::SetUp();
    start_mission();
    GameObject& zombie = world.create_object("Zombie");
    tutorial = &world.create_object("Tutorial").add_component<zombiecontroller>();
    tutorial->zombie = &zombie.add_component<animation::Animator>();
    auto& brain = zombie.add_component<fps::NpcBrain>();
    brain.set_enabled(false);  // only its run speed matters here
    tutorial->zombie_ai = &brain;
    // Pairs each object name with the address of the field it fills, so one loop creates and wires
    // all four. The names are what the tests later pass to shown(), so they must keep these exact
    // spellings, "RigthSwipe" included.
    for (auto [name, field] :
         {std::pair{"LeftSwipe", &tutorial->LeftSwipe}, std::pair{"RigthSwipe", &tutorial->RigthSwipe},
          std::pair{"Trackpad", &tutorial->trackpad}, std::pair{"Text", &tutorial->text}}) {
      GameObject& hint = world.create_object(name);
      hint.set_active(false);
      *field = &hint;
    }
    // Lets the tutorial get past its first frame before a test sends it an entry.
    frame();
  }
  // Returns -1 when the brain is gone, so a lost zombie cannot be mistaken for a frozen one, whose
  // run speed is 0.
  float run_speed() const {
    const fps::NpcBrain* brain = tutorial->zombie_ai.get();
    return brain != nullptr ? brain->run_speed : -1.0f;
  }
  bool zombie_animates() const {
    const animation::Animator* animator = tutorial->zombie.get();
    return animator != nullptr && animator->enabled();
  }

  zombiecontroller* tutorial = nullptr;
};

TEST_F(SwipeTutorialTest, ThePlayerMeetsAFrozenZombieAndTheSwipeHintFollowsThreeSecondsLater) {
  enter(*tutorial, tagged("Crate", "Untagged"));
  EXPECT_TRUE(zombie_animates());
  enter(*tutorial, player());
  EXPECT_FALSE(zombie_animates());
  EXPECT_EQ(run_speed(), 0.0f);
  EXPECT_TRUE(shown("Text"));
  run_game_seconds(2.9f);
  EXPECT_FALSE(shown("RigthSwipe"));
  run_game_seconds(0.2f);
  EXPECT_TRUE(shown("RigthSwipe"));
  EXPECT_TRUE(shown("Trackpad"));
  EXPECT_EQ(tutorial->counter, 1);
}

TEST_F(SwipeTutorialTest, TheLookStepSwapsTheHintsAndThenReleasesTheZombie) {
  enter(*tutorial, player());
  // Runs past the three-second wait so that the right hint is already showing; otherwise the later
  // check that it disappears would pass without proving anything.
  run_game_seconds(3.1f);
  EXPECT_EQ(find_swipe_tutorial(), tutorial);
  // The lookup result must also implement the hook interface, since the look step and the release
  // are driven through it. The assertion stops the test before a null hook is used.
  auto* hook = dynamic_cast<fps::SwipeTutorialHook*>(find_swipe_tutorial());
  ASSERT_NE(hook, nullptr);
  hook->show_swipe_left();
  EXPECT_FALSE(shown("RigthSwipe"));
  EXPECT_TRUE(shown("LeftSwipe"));
  hook->release_tutorial();
  EXPECT_FALSE(shown("LeftSwipe"));
  EXPECT_TRUE(zombie_animates());
  EXPECT_EQ(run_speed(), zombiecontroller::kReleasedRunSpeed);
}

TEST_F(ScriptedTest, TheAimingStopShowsItsTutorialAndFreezesTheGameASecondLaterUntilTheCross) {
  start_mission();
  GameObject& tutorial_text = world.create_object("TutorialText");
  tutorial_text.set_active(false);
  GameObject& aim_image = world.create_object("AimImage");
  hud().Totutrial_Text = &tutorial_text;
  hud().aimnate_image = &aim_image;
  auto& stop = world.create_object("AimStop").add_component<animing>();
  auto& collider = stop.game_object().add_component<physics::BoxCollider>();
  // The collider handed to falsse is the one on the stop itself, so the entry is expected to
  // switch off the stop's own collider.
  stop.falsse = &collider;
  frame();

  enter(stop, player());
  EXPECT_TRUE(tutorial_text.active_self());
  EXPECT_FALSE(aim_image.active_self());
  EXPECT_FALSE(collider.enabled());
  // At 0.9 s the one-second delay has not run out, so time still flows. The ten frames that follow
  // have to cover the remaining 0.1 s.
  run_game_seconds(0.9f);
  EXPECT_EQ(world.clock().time_scale(), 1.0f);
  run_frames(10);  // game time stops at the freeze, so count frames
  EXPECT_EQ(world.clock().time_scale(), 0.0f);
  // Cross must undo both effects of the stop: time runs again and the tutorial text is hidden.
  hud().Cross();
  EXPECT_EQ(world.clock().time_scale(), 1.0f);
  EXPECT_FALSE(tutorial_text.active_self());
}

TEST_F(ScriptedTest, AnyColliderArmsTheClimbTrigger) {
  start_mission();
  auto& arm = world.create_object("ClimbArm").add_component<EdgeClimbTriggerActivate>();
  auto& climb = world.create_object("Climb").add_component<physics::BoxCollider>();
  climb.set_enabled(false);
  arm.triggerToActivate = &climb;
  // An untagged crate is enough, because this trigger does not filter by tag as the swipe tutorial
  // does.
  enter(arm, tagged("Crate", "Untagged"));
  EXPECT_TRUE(climb.enabled());
}

// One row of the catcher test: what falls, how the catcher's flag is set, and whether the object
// should be gone afterwards. The name becomes part of the test name, so it must be unique and hold
// only letters and digits.
struct FallenCase {
  const char* name;
  const char* tag;
  int layer;
  bool catcherFlag;
  bool removed;
};

class Catcher : public ScriptedTest, public ::testing::WithParamInterface<FallenCase> {};

TEST_P(Catcher, RemovesFallenObjectsButWeaponsLayerElevenAndThePlayersSide) {
  const FallenCase& c = GetParam();
  start_mission();
  auto& catcher = world.create_object("Catcher").add_component<CollidePlayerUnderScene>();
  catcher.flag = c.catcherFlag;
  GameObject& fallen = tagged("Fallen", c.tag);
  fallen.set_layer(c.layer);
  enter(catcher, fallen);
  // Gives a removal that is deferred to the end of the frame time to take effect before the
  // lookup.
  frame();
  EXPECT_EQ(world.find("Fallen") == nullptr, c.removed);
}

// Crate is the base row and the only one removed. Weapon and Companion differ from it only in the
// tag, LayerEleven only in the layer and FlagSparesAll only in the flag, so each shows one
// condition that spares an object by itself.
INSTANTIATE_TEST_SUITE_P(Objects, Catcher,
                         ::testing::Values(FallenCase{"Crate", "Untagged", 0, false, true},
                                           FallenCase{"Weapon", "Weapon", 0, false, false},
                                           FallenCase{"LayerEleven", "Untagged", 11, false, false},
                                           FallenCase{"FlagSparesAll", "Untagged", 0, true, false},
                                           FallenCase{"Player", "Player", 8, false, false},
                                           FallenCase{"Companion", "CompanionAI", 0, false, false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(ScriptedTest, ThePlayerAndTheCompanionFallingFailTheLevelOnce) {
  start_mission();
  auto& catcher = world.create_object("Catcher").add_component<CollidePlayerUnderScene>();
  // Drops what was logged during the start of the mission, so that the count at the end covers
  // these entries alone.
  Log::clear_capture();
  enter(catcher, tagged("Crate", "Untagged"));
  EXPECT_FALSE(catcher.triggerFlag);
  enter(catcher, player());
  // The second qualifying entry arrives with triggerFlag already set. The flag must hold it back,
  // so "fade" is logged once and not twice.
  enter(catcher, tagged("Horse", "CompanionAI"));
  EXPECT_TRUE(catcher.triggerFlag);
  EXPECT_EQ(lines_equal("fade"), 1);
}

// Uses the collision callback instead of the trigger one. A crate is simply removed and the
// catcher stays; the player makes the scene load again.
TEST_F(ScriptedTest, ThePlayerLandingOnASolidCatcherRestartsTheLevel) {
  start_mission();
  auto& catcher = world.create_object("Catcher").add_component<CollidePlayerUnderScene>();
  engine::Contact landing;
  GameObject& crate = tagged("Crate", "Untagged");
  landing.object = &crate;
  catcher.on_collision_enter(landing);
  frame();
  EXPECT_EQ(world.find("Crate"), nullptr);
  EXPECT_NE(world.find("Catcher"), nullptr);

  landing.object = &player();
  catcher.on_collision_enter(landing);
  frame();
  // The catcher was added by the test and is not part of the scene, so its absence proves the
  // reload. The reference to it is dead from here on, which is why the checks go by name.
  EXPECT_EQ(world.find("Catcher"), nullptr);  // the scene was built anew
  EXPECT_NE(world.find("Player"), nullptr);
  EXPECT_EQ(world.active_scene_name(), "GamePlay");
}

TEST_F(ScriptedTest, A2DObjectEnteringTheRespawnGoesBackToItsNode) {
  start_mission();
  GameObject& node = world.create_object("Node");
  node.transform().set_position({1.0f, 2.0f, 0.0f});
  auto& respawn = world.create_object("Pit").add_component<Respawn>();
  respawn.RespawnNode = &node;
  GameObject& ball = world.create_object("Ball");
  ball.transform().set_position({9.0f, -5.0f, 0.0f});
  engine::Contact contact;
  contact.object = &ball;
  respawn.on_trigger_enter_2d(contact);
  // No frame is run in between: the move must have happened inside the callback.
  EXPECT_FLOAT_EQ(ball.transform().position().x, 1.0f);
  EXPECT_FLOAT_EQ(ball.transform().position().y, 2.0f);
}

TEST_F(ScriptedTest, ACutsceneCameraFacesItsEnemy) {
  start_mission();
  auto& camera = world.create_object("CutsceneCamera").add_component<cutscene>();
  GameObject& enemy = world.create_object("Enemy");
  // The enemy lies along negative x from the camera, so the facing direction must come out as (-1,
  // 0, 0). The small tolerance allows for rounding in the rotation.
  enemy.transform().set_position({-5.0f, 0.0f, 0.0f});
  camera.enemy = &enemy;
  frame();
  EXPECT_NEAR(camera.transform().forward().x, -1.0f, 1e-5f);
}

// Bindings find these operations by text at run time, so renaming one would still compile. This
// table makes such a change fail here, and the message names the type and operation.
TEST_F(ScriptedTest, TheOperationsThatScenesAndAnimationEventsBindAreRegistered) {
  const struct {
    const char* type;
    const char* operation;
  } bound[] = {{"playcutscene", "Onkill"},
               {"playcutscene", "wait"},
               {"zombiecontroller", "wait_swipeimage"},
               {"zombiecontroller", "playgame"},
               {"animing", "wait"},
               {"OnTriggerReaction", "DoActivateTrigger"},
               {"OnTriggerReaction", "IncreaseTriggerCount"},
               {"OnTriggerReaction", "TimeDestroyer"},
               {"OnTriggerReaction", "ShowChatContinuesly"}};
  for (const auto& b : bound) {
    const engine::TypeInfo* info = engine::Registry::instance().find(std::string_view(b.type));
    ASSERT_NE(info, nullptr) << b.type;
    EXPECT_NE(info->find_operation(b.operation), nullptr) << b.type << "." << b.operation;
  }
}

}  // namespace
}  // namespace hm::game::testing
