// The final point, the tutorial zone, the distance read-out, the waypoint and the enemy pointer.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/DistanceIdentifier.h"
#include "level/FinalPointAndOtherConditions.h"
#include "level/OffScreenEnemyPointer.h"
#include "level/Trainer.h"
#include "level/arrowpoint.h"
#include "level/mission_fixture.h"
#include "platform/animation/animator.h"
#include "platform/app/screen.h"
#include "platform/fps/npc_damage.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace hm::game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

// Tests of this group begin in level 1 of a mission scene, so a stored level of 1 means nothing
// was won and 2 means one win.
class ObjectivesTest : public MissionFixture {
 protected:
  // Returns a marker text when the object has no Text, so that a missing component cannot be
  // mistaken for an empty one.
  static std::string text_on(const GameObject& o) {
    const auto* text = o.get_component<ui::Text>();
    return text != nullptr ? text->text() : std::string("(no text)");
  }
  void SetUp() override {
    // The base setup comes first, because start_mission loads a chapter and adds objects to the
    // world it prepares.
    MissionFixture::SetUp();
    start_mission(1);
  }
};

// Who enters the final point, in which order, and the level stored afterwards.
struct FinalPointCase {
  const char* name;
  bool horseCondition;
  std::vector<std::string> arrivals;  // tags, in order
  int levelAfter;                     // stored level 4 seconds after the arrivals
};

class FinalPoint : public ObjectivesTest, public ::testing::WithParamInterface<FinalPointCase> {};

TEST_P(FinalPoint, FiresOnceForThePlayerOrTheCompanion) {
  const FinalPointCase& c = GetParam();
  auto& point = world.create_object("FinalPoint").add_component<FinalPointAndOtherConditions>();
  point.horseCondition = c.horseCondition;
  // Lets the new component go through a frame with its fields set before the first arrival.
  frame();
  // "Player" stands for the player already in the scene, while another tag gets a new object of
  // that name. The trigger is called directly, so no physics step or overlap is needed.
  for (const std::string& tag : c.arrivals) enter(point, tag == "Player" ? player() : tagged(tag, tag));
  run_game_seconds(4.1f);
  EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), c.levelAfter);
}

// horseCondition changes whom the point waits for: the player when false, the companion when true.
// In TheCompanionFiresIt the player's entry must not use the point up, or the companion behind it
// would find it spent. Cases with a repeated or later arrival expect 2, as a second firing that
// counted would store 3.
INSTANTIATE_TEST_SUITE_P(
    Arrivals, FinalPoint,
    ::testing::Values(FinalPointCase{"PlayerArrives", false, {"Player"}, 2},
                      FinalPointCase{"OtherTagsDoNot", false, {"Enemy"}, 1},
                      FinalPointCase{"TwiceStillOneLevel", false, {"Player", "Player"}, 2},
                      FinalPointCase{"HorseConditionIgnoresThePlayer", true, {"Player"}, 1},
                      FinalPointCase{"TheCompanionFiresIt", true, {"Player", "CompanionAI"}, 2},
                      FinalPointCase{"ThenThePlayerNoMore", true, {"CompanionAI", "Player"}, 2}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(ObjectivesTest, AFinalPointWithoutALevelControllerDoesNothing) {
  auto& point = world.create_object("FinalPoint").add_component<FinalPointAndOtherConditions>();
  world.destroy(controller()->game_object());
  // Frames are run so that the controller is really gone before the player arrives.
  frame();
  frame();
  enter(point, player());
  // The arrival uses the point up even though there is no controller to tell.
  EXPECT_TRUE(point.flag);
  run_game_seconds(4.1f);
  EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), 1);
}

// Adds a tutorial zone with the two HUD pieces it animates and the canvas it shows.
class TrainerTest : public ObjectivesTest {
 protected:
  void SetUp() override {
    ObjectivesTest::SetUp();
    auto* references = world.find_first_of_type<PlayerReferences>();
    // Pairs a name with the address of the PlayerReferences field, so the loop can fill both
    // fields through the pointer.
    for (auto [name, field] : {std::pair{"PauseButton", &references->pauseButton},
                               std::pair{"ItemPanel", &references->ItemPanel}}) {
      GameObject& o = world.create_object(name);
      // The animators start switched off, so an enabled one later means that the zone switched it
      // on.
      o.add_component<animation::Animator>().set_enabled(false);
      *field = &o;
    }
    GameObject& canvas = world.create_object("TutorialCanvas");
    canvas.set_active(false);
    trainer = &world.create_object("Trainer").add_component<Trainer>();
    trainer->CanvasUnder = &canvas;
    // The zone gets its first frame only after its canvas and the player's references are in
    // place.
    frame();
  }
  // An object or animator that is missing counts as not animating.
  bool animating(const char* name) const {
    const GameObject* o = named(name);
    const auto* animator = o != nullptr ? o->get_component<animation::Animator>() : nullptr;
    return animator != nullptr && animator->enabled();
  }

  // Dangles once leaving has destroyed the zone, so the tests then look for it by name.
  Trainer* trainer = nullptr;
};

TEST_F(TrainerTest, ThePlayerInsideSeesThePauseButtonThenTheItemPanelAnimate) {
  enter(*trainer, player());
  EXPECT_TRUE(animating("PauseButton"));
  EXPECT_FALSE(animating("ItemPanel"));
  EXPECT_TRUE(shown("TutorialCanvas"));
  // The item panel follows the pause button after 2 seconds, and 2.1 is just past that.
  run_game_seconds(2.1f);
  EXPECT_TRUE(animating("ItemPanel"));
  leave(*trainer, player());
  // Gives the removal of the zone a frame to take effect before it is looked for.
  frame();
  EXPECT_FALSE(animating("PauseButton"));
  EXPECT_FALSE(animating("ItemPanel"));
  EXPECT_EQ(world.find("Trainer"), nullptr);
}

TEST_F(TrainerTest, LeavingWithinTwoSecondsRemovesTheZoneBeforeTheItemPanelAnimates) {
  // An object with another tag must neither start the tutorial nor use up the zone before the
  // player comes.
  enter(*trainer, tagged("Crate", "Untagged"));
  EXPECT_FALSE(animating("PauseButton"));
  enter(*trainer, player());
  run_game_seconds(1.0f);
  leave(*trainer, player());
  // Three seconds have now passed since the player entered, past the 2 second mark, so the pending
  // item panel step must have ended with the zone.
  run_game_seconds(2.0f);
  EXPECT_FALSE(animating("ItemPanel"));
  EXPECT_EQ(world.find("Trainer"), nullptr);
}

// `marker` says whether the read-out sits on the destination itself or on a separate label.
// `scale` is the expected local scale.
struct DistanceCase {
  const char* name;
  bool marker;
  float distance;
  const char* text;
  float scale;
};

class Distance : public ObjectivesTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(Distance, WritesWholeUnitsAndScalesOnlyTheMarker) {
  const DistanceCase& c = GetParam();
  // Offset along one axis, so the distance to the player is the case's number itself.
  const engine::Vec3 at = player().transform().position() + engine::Vec3{0.0f, 0.0f, c.distance};
  GameObject& destination = tagged("Destination", "DestinationPoint");
  destination.transform().set_position(at);
  // A label is a different object from the destination and has to find it by its tag.
  GameObject& shown_on = c.marker ? destination : world.create_object("Label");
  shown_on.add_component<ui::Text>();
  shown_on.add_component<DistanceIdentifier>().DestinationPoint = c.marker;
  frame();
  frame();
  EXPECT_EQ(text_on(shown_on), c.text);
  EXPECT_FLOAT_EQ(shown_on.transform().local_scale().x, c.scale);
}

// The marker's scale fits the whole units divided by 40 and capped at 1: 20 gives 0.5, 20.9 is cut
// to 20 and gives 0.5 too, and 41 gives 1. At 0.4 the distance is cut to 0, so the marker shrinks
// away. A label keeps scale 1 at either distance.
INSTANTIATE_TEST_SUITE_P(Distances, Distance,
                         ::testing::Values(DistanceCase{"MarkerAtTwenty", true, 20.0f, "20 m", 0.5f},
                                           DistanceCase{"MarkerRoundsDown", true, 20.9f, "20 m", 0.5f},
                                           DistanceCase{"MarkerAtForty", true, 40.0f, "40 m", 1.0f},
                                           DistanceCase{"MarkerBeyondForty", true, 41.0f, "41 m", 1.0f},
                                           DistanceCase{"MarkerArrived", true, 0.4f, "0 m", 0.0f},
                                           DistanceCase{"LabelNear", false, 20.0f, "20 m", 1.0f},
                                           DistanceCase{"LabelFar", false, 41.5f, "41 m", 1.0f}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(ObjectivesTest, TheMarkerVanishesWithoutAPlayerAndALabelWaitsForItsDestination) {
  GameObject& marker = world.create_object("Marker");
  marker.add_component<DistanceIdentifier>().DestinationPoint = true;
  GameObject& label = world.create_object("Label");
  label.add_component<ui::Text>();
  label.add_component<DistanceIdentifier>();
  // No destination exists yet, so the label's text must stay empty, and the later frame shows that
  // it goes on looking.
  frame();
  EXPECT_EQ(text_on(label), "");
  tagged("Destination", "DestinationPoint")
      .transform()
      .set_position(player().transform().position() + engine::Vec3{3.0f, 0.0f, 4.0f});
  frame();
  // Offsets of 3 and 4 make a distance of 5.
  EXPECT_EQ(text_on(label), "5 m");
  world.destroy(player());
  frame();
  frame();
  // A scale of zero is how the marker vanishes; its object stays in the world.
  EXPECT_FLOAT_EQ(marker.transform().local_scale().x, 0.0f);
}

TEST_F(ObjectivesTest, AWaypointHidesForGoodWhenThePlayerReachesIt) {
  auto& waypoint = world.create_object("Waypoint").add_component<arrowpoint>();
  // The companion must not clear the waypoint, only the player does.
  enter(waypoint, tagged("Horse", "CompanionAI"));
  EXPECT_TRUE(shown("Waypoint"));
  enter(waypoint, player());
  EXPECT_FALSE(shown("Waypoint"));
}

TEST_F(ObjectivesTest, TheEnemyPointerKeepsFacingItsEnemy) {
  auto& pointer = world.create_object("Pointer").add_component<OffScreenEnemyPointer>();
  GameObject& enemy = tagged("Zombie", "Enemy");
  enemy.transform().set_position({10.0f, 0.0f, 0.0f});
  frame();
  // Without a target the pointer keeps its initial direction along +z.
  EXPECT_NEAR(pointer.transform().forward().z, 1.0f, 1e-5f);  // nothing to face yet
  pointer.targetEnemy = &enemy;
  frame();
  // The enemy lies along +x from the pointer, so the forward vector turns from (0, 0, 1) to (1, 0,
  // 0).
  EXPECT_NEAR(pointer.transform().forward().x, 1.0f, 1e-5f);
}

// The HUD's arrow: the camera stands at the origin looking along +z; enemies at these places.
struct EdgeCase {
  const char* name;
  std::vector<Vec3> enemies;  // the first is the pointer's targetEnemy when `targeted`
  std::vector<bool> dead;     // per enemy
  bool targeted;
  bool shown;
  Vec2 edge;  // where the arrow sits, as fractions of the screen (when shown)
};

class EnemyPointerAtTheEdge : public ObjectivesTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EnemyPointerAtTheEdge, SitsAtTheEdgeTowardTheEnemyOutOfSight) {
  const EdgeCase& c = GetParam();
  GameObject& arrow = world.create_object("EdgeArrow");
  arrow.add_component<ui::UiRect>();
  auto& image = arrow.add_component<ui::Image>();
  auto& pointer = arrow.add_component<OffScreenEnemyPointer>();
  GameObject& friendly = tagged("Lion", "CompanionAI");
  friendly.add_component<fps::NpcDamage>();
  friendly.transform().set_position({-3.0f, 0.0f, -3.0f});  // off screen, nearest, and never pointed at
  for (std::size_t i = 0; i < c.enemies.size(); ++i) {
    GameObject& enemy = world.create_object("Enemy" + std::to_string(i));
    // Zero hit points make the enemy dead to the pointer; such an enemy is not pointed at.
    enemy.add_component<fps::NpcDamage>().hit_points = c.dead[i] ? 0.0f : 100.0f;
    enemy.transform().set_position(c.enemies[i]);
    if (i == 0 && c.targeted) pointer.targetEnemy = &enemy;
  }
  frame();
  ASSERT_EQ(image.enabled(), c.shown);
  // A hidden arrow has no place to check, so the case's edge is left unread.
  if (!c.shown) return;
  const auto width = static_cast<float>(app::Screen::width());
  const auto height = static_cast<float>(app::Screen::height());
  // The margin comes from the shorter side, so it is the same on both axes: 0.06 of 720 is 43.2
  // pixels.
  const float margin = OffScreenEnemyPointer::kEdgeMargin * std::min(width, height);
  const Vec3 at = arrow.transform().position();
  // Turns a fraction into pixels, with 0 and 1 standing for the margins and not the bare edges. On
  // a width of 1280, 0 gives 43.2, 1 gives 1236.8 and 0.5 gives 640.
  const auto expected = [&](float fraction, float size) {
    return fraction == 0.0f ? margin : fraction == 1.0f ? size - margin : fraction * size;
  };
  EXPECT_NEAR(at.x, expected(c.edge.x, width), 0.5f);
  EXPECT_NEAR(at.y, expected(c.edge.y, height), 0.5f);
}

// A depth of 0.01 puts an enemy almost exactly beside the camera, far outside its view yet not
// behind it. The two cases with a pair of enemies use the same places: by distance the one at 10
// wins and the arrow goes right, but as targetEnemy the one at -40 wins and it goes left. An enemy
// straight behind gives no sideways direction, and down is the expected choice.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyPointerAtTheEdge,
    ::testing::Values(
        EdgeCase{"OnScreenHides", {{0, 0, 10}}, {false}, false, false, {}},
        EdgeCase{"NoneAliveHides", {{40, 0, 0}}, {true}, false, false, {}},
        EdgeCase{"RightOfTheCamera", {{40, 0, 0.01f}}, {false}, false, true, {1.0f, 0.5f}},
        EdgeCase{
            "NearestOfTwoWins", {{-40, 0, 0.01f}, {10, 0, 0.01f}}, {false, false}, false, true, {1.0f, 0.5f}},
        EdgeCase{"StraightBehindPointsDown", {{0, 0, -10}}, {false}, false, true, {0.5f, 0.0f}},
        EdgeCase{"TheTargetEnemyBeforeTheNearest",
                 {{-40, 0, 0.01f}, {10, 0, 0.01f}},
                 {false, false},
                 true,
                 true,
                 {0.0f, 0.5f}}),
    [](const ::testing::TestParamInfo<EdgeCase>& param) { return std::string(param.param.name); });

// The arrow keeps off the HUD pieces it is told to while they show: drawn back along its line toward
// the centre, to where its turned corners clear the piece (34 x 34: 24.04 pixels from its centre).
struct HudPiece {
  Vec2 anchor;  // also its pivot
  Vec2 size;
  Vec2 position;
  bool shown;
};

// An enemy's place, the HUD pieces to avoid, and where the arrow should end up.
struct ClearCase {
  const char* name;
  Vec3 enemy;
  std::vector<HudPiece> pieces;  // in the order of keepClearOf
  Vec2 at;                       // where the arrow stands, pixels on the 1280 x 720 screen
};

class EdgeArrowKeepsClear : public ObjectivesTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(EdgeArrowKeepsClear, DrawsBackOffTheShownPiecesAlongItsLine) {
  const ClearCase& c = GetParam();
  // The expected places are pixel numbers worked out for this screen size, so another size would
  // make them meaningless.
  ASSERT_EQ(app::Screen::width(), 1280);
  ASSERT_EQ(app::Screen::height(), 720);
  GameObject& arrow = world.create_object("EdgeArrow");
  arrow.add_component<ui::UiRect>().size_delta = {34.0f, 34.0f};
  arrow.add_component<ui::Image>();
  auto& pointer = arrow.add_component<OffScreenEnemyPointer>();
  world.begin_batch();  // the pieces place themselves once their fields are set
  for (std::size_t i = 0; i < c.pieces.size(); ++i) {
    const HudPiece& piece = c.pieces[i];
    GameObject& object = world.create_object("Piece" + std::to_string(i));
    auto& rect = object.add_component<ui::UiRect>();
    rect.anchor_min = rect.anchor_max = rect.pivot = piece.anchor;
    rect.size_delta = piece.size;
    rect.set_anchored_position(piece.position);
    object.set_active(piece.shown);
    // A hidden piece is listed too, so it is its being shown that decides whether the arrow gives
    // way.
    pointer.keepClearOf.emplace_back(&object);
  }
  world.end_batch();
  GameObject& enemy = world.create_object("Enemy");
  enemy.add_component<fps::NpcDamage>().hit_points = 100.0f;
  enemy.transform().set_position(c.enemy);
  frame();
  const Vec3 at = arrow.transform().position();
  EXPECT_NEAR(at.x, c.at.x, 0.05f);
  EXPECT_NEAR(at.y, c.at.y, 0.05f);
}

// The dialogue window along the bottom, a card just above it, a counter at the right edge.
const HudPiece kDialogue{{0.5f, 0.0f}, {900.0f, 100.0f}, {0.0f, 20.0f}, true};
// Covers heights 130 to 170. The gap of 10 pixels above the dialogue window, which ends at 120, is
// too narrow for the arrow.
const HudPiece kCard{{0.5f, 0.0f}, {200.0f, 40.0f}, {0.0f, 130.0f}, true};
// Covers x from 1136 to 1256 and y from 260 to 460, across the line to the right edge.
const HudPiece kCounter{{1.0f, 0.5f}, {120.0f, 200.0f}, {-24.0f, 0.0f}, true};
// Covers the full width of the top 84 pixels, from height 636 up.
const HudPiece kBannerBand{{0.5f, 1.0f}, {1280.0f, 84.0f}, {0.0f, 0.0f}, true};
constexpr Vec3 kBehind{0.0f, 0.0f, -10.0f};  // the arrow points straight down
constexpr Vec3 kRight{40.0f, 0.0f, 0.01f};   // the arrow points right along the middle
constexpr Vec3 kAbove{0.0f, 40.0f, 0.01f};   // the arrow points straight up
constexpr float kEdge = 0.06f * 720.0f;      // the edge margin
constexpr float kCorner = 24.0416f;          // half the arrow's diagonal

// An arrow at the bottom margin, height 43.2, lies in the dialogue window, so it moves up to 120 +
// 24.04 = 144.04. In OffTwoPiecesInTurn the card comes first in the list and does not touch the
// arrow at 43.2. Only after the window has pushed it to 144.04 does it overlap the card, so the
// card must be looked at again, which gives 170 + 24.04 = 194.04. A single pass in list order
// would stop at 144.04. In OffAPieceOnTheLineOnly the window is shown but lies below the arrow's
// line, so the arrow stays at the margin.
INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeArrowKeepsClear,
    ::testing::Values(
        ClearCase{"AboveTheDialogueWindow", kBehind, {kDialogue}, {640.0f, 120.0f + kCorner}},
        ClearCase{"AtTheEdgeWhileTheWindowIsHidden",
                  kBehind,
                  {HudPiece{kDialogue.anchor, kDialogue.size, kDialogue.position, false}},
                  {640.0f, kEdge}},
        ClearCase{"BesideTheCounter", kRight, {kCounter}, {1280.0f - 24.0f - 120.0f - kCorner, 360.0f}},
        ClearCase{"OffAPieceOnTheLineOnly", kRight, {kDialogue}, {1280.0f - kEdge, 360.0f}},
        ClearCase{"BelowTheBannerBand", kAbove, {kBannerBand}, {640.0f, 720.0f - 84.0f - kCorner}},
        ClearCase{"OffTwoPiecesInTurn", kBehind, {kCard, kDialogue}, {640.0f, 170.0f + kCorner}}),
    [](const ::testing::TestParamInfo<ClearCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace hm::game::testing
