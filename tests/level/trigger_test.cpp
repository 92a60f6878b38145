// Mission triggers: counting and re-arming, target resolution, chaining, the actions that stop when
// something is missing, coins, and the continuous chat.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/OnTriggerReaction.h"
#include "level/mission_fixture.h"
#include "platform/engine/registry.h"

namespace hm::game::testing {
namespace {

using engine::Log;
using Mode = OnTriggerReaction::Mode;

// Each test begins in a started mission and sends entries to triggers directly, so the results
// depend on the trigger's own counting and timers and not on physics.
class TriggerTest : public MissionFixture {
 protected:
  void SetUp() override {
    MissionFixture::SetUp();
    start_mission();
  }

  // A trigger on its own object, past its first frame.
  OnTriggerReaction& make_trigger(Mode action, GameObject* target = nullptr, const char* name = "Trigger") {
    auto& trigger = world.create_object(name).add_component<OnTriggerReaction>();
    trigger.action = action;
    // Without a target the field stays empty, which the trigger takes to mean its own object.
    if (target != nullptr) trigger.target.object = target;
    // Only the action and target are set before the first frame. Tests change the count, tag, chat
    // lines and coins afterwards, so the trigger has to read those when it acts and not when it
    // starts.
    frame();
    return trigger;
  }
  // Steps whole frames up to an absolute game time, so the overshoot of one wait does not add to
  // the next. Game time must be running, or the loop would not end.
  void run_until(double game_time) {
    while (world.clock().time_precise() < game_time) frame();
  }
  GameObject& hidden(const char* name) {
    GameObject& o = world.create_object(name);
    o.set_active(false);
    return o;
  }
};

// The count goes from 1 to 0 on the first entry and comes back to 1 after two seconds. The entry
// at 1.9 s is ignored and must not disturb that: at 2.1 s the count is 1, and the next entry acts
// again.
TEST_F(TriggerTest, ADefaultTriggerActsOnceThenIgnoresEntriesForTwoSecondsThenActsAgain) {
  GameObject& door = hidden("Door");
  auto& trigger = make_trigger(Mode::Activate, &door);
  enter(trigger, player());
  EXPECT_TRUE(door.active_self());
  EXPECT_EQ(trigger.triggerCount, 0);

  // Hidden again so that a second activation would be visible.
  door.set_active(false);
  run_game_seconds(1.9f);
  enter(trigger, player());
  EXPECT_FALSE(door.active_self());
  run_game_seconds(0.2f);
  EXPECT_EQ(trigger.triggerCount, 1);
  enter(trigger, player());
  EXPECT_TRUE(door.active_self());
}

TEST_F(TriggerTest, ACountOfThreeWithoutRepeatActsOnTheThirdEntryOnly) {
  GameObject& door = hidden("Door");
  auto& trigger = make_trigger(Mode::Activate, &door);
  // The entries take the count from 3 to 2, to 1 and to 0, and the action runs only on reaching 0.
  trigger.triggerCount = 3;
  enter(trigger, player());
  enter(trigger, player());
  EXPECT_FALSE(door.active_self());
  EXPECT_EQ(trigger.triggerCount, 1);
  enter(trigger, player());
  EXPECT_TRUE(door.active_self());
}

// With a count of 2 the first entry would normally only count down to 1. With repeatTrigger set it
// acts as well, and so does the second entry, which brings the count to 0.
TEST_F(TriggerTest, RepeatActsOnEveryCountedEntry) {
  GameObject& door = world.create_object("Door");
  auto& trigger = make_trigger(Mode::Deactivate, &door);
  trigger.triggerCount = 2;
  trigger.repeatTrigger = true;
  enter(trigger, player());
  EXPECT_FALSE(door.active_self());
  // Shown again so that the second entry has something to hide.
  door.set_active(true);
  enter(trigger, player());
  EXPECT_FALSE(door.active_self());
}

// Entries with the wrong tag must not use up the count. It starts at 1, and the horse can still
// set the trigger off after the crate and the player were turned away.
TEST_F(TriggerTest, OnlyTheConfiguredTagSetsItOff) {
  GameObject& door = hidden("Door");
  auto& trigger = make_trigger(Mode::Activate, &door);
  enter(trigger, tagged("Crate", "Untagged"));
  EXPECT_FALSE(door.active_self());
  trigger.tagToTrigger = "CompanionAI";
  enter(trigger, player());
  EXPECT_FALSE(door.active_self());
  enter(trigger, tagged("Horse", "CompanionAI"));
  EXPECT_TRUE(door.active_self());
  // The trigger remembers the object that set it off.
  EXPECT_EQ(trigger.objectCollide.get(), world.find("Horse"));
}

TEST_F(TriggerTest, AnEmptyTargetActsOnTheTriggersOwnObject) {
  auto& trigger = make_trigger(Mode::Deactivate);
  enter(trigger, player());
  EXPECT_FALSE(trigger.game_object().active_self());
}

TEST_F(TriggerTest, ATriggerActionRunsEveryTriggerBelowItsTargetWhateverTheirTags) {
  GameObject& relay = world.create_object("Relay");
  GameObject& first_door = hidden("FirstDoor");
  GameObject& second_door = hidden("SecondDoor");
  std::vector<OnTriggerReaction*> chained;
  for (GameObject* door : {&first_door, &second_door}) {
    GameObject& holder = world.create_object("Chained", &relay);
    // Set up by hand because these triggers need the relay as parent. Their action is left at its
    // default, which has to activate the target for the doors to appear.
    auto& below = holder.add_component<OnTriggerReaction>();
    below.target.object = door;
    // Nothing tagged Enemy enters in this test. The doors open all the same, because the chained
    // call goes straight to the action and skips the tag check.
    below.tagToTrigger = "Enemy";
    chained.push_back(&below);
  }
  auto& trigger = make_trigger(Mode::Trigger, &relay);
  enter(trigger, player());
  EXPECT_TRUE(first_door.active_self());
  EXPECT_TRUE(second_door.active_self());
  // The message does not look at the count first.
  chained[0]->DoActivateTrigger();
  // The chain has already taken this count from 1 to 0, and the direct call takes it on to -1.
  EXPECT_EQ(chained[0]->triggerCount, -1);
}

// With no target, the trigger sends its message to its own object and so back to itself.
// repeatTrigger is on, so the count would not hold the second call back; the trigger itself has to
// break the loop. A count of 0 shows that one activation was counted, and 1 after the pause that
// it was re-armed once.
TEST_F(TriggerTest, ATriggerChainLeadingBackToItselfStops) {
  auto& trigger = make_trigger(Mode::Trigger);
  trigger.repeatTrigger = true;
  enter(trigger, player());
  EXPECT_EQ(trigger.triggerCount, 0);
  run_game_seconds(2.1f);
  EXPECT_EQ(trigger.triggerCount, 1);
}

TEST_F(TriggerTest, EnableReachesAComponentTargetAndItsObject) {
  GameObject& lamp = world.create_object("Lamp");
  auto& switched = lamp.add_component<OnTriggerReaction>();
  switched.set_enabled(false);
  auto& trigger = make_trigger(Mode::Enable);
  // Enable works on a component, so the behaviour side of the target is filled here and not the
  // object side.
  trigger.target.behaviour = engine::Handle<engine::Component>(&switched);
  enter(trigger, player());
  EXPECT_TRUE(switched.enabled());
  run_game_seconds(2.1f);
  // Being re-armed shows that the action ran to its end; an action that lacks what it needs leaves
  // the count at 0.
  EXPECT_EQ(trigger.triggerCount, 1);
}

// Each of these misses what its action needs: nothing happens and the trigger is never re-armed.
struct MissingNeed {
  const char* name;
  Mode action;
  bool object_target;  // the target is a plain object (Enable needs a component)
};

class TriggerMissingNeed : public TriggerTest, public ::testing::WithParamInterface<MissingNeed> {};

// Waiting 2.5 s goes past the two-second pause, so a count still at 0 means that no re-arm is
// coming. The other checks rule out side effects: the target stays hidden, the trigger still
// exists and no chat text was typed.
TEST_P(TriggerMissingNeed, DoesNothingAndStaysSpent) {
  GameObject& target = hidden("Target");
  auto& trigger = make_trigger(GetParam().action, GetParam().object_target ? &target : nullptr);
  enter(trigger, player());
  run_game_seconds(2.5f);
  EXPECT_EQ(trigger.triggerCount, 0);
  EXPECT_FALSE(target.active_self());
  EXPECT_NE(world.find("Trigger"), nullptr);
  EXPECT_FALSE(typer().m_text.size() > 0);
}

// Each row leaves out one thing: a component to enable, a source to clone, chat lines, an
// animation or an animator. The last mode does nothing at all and must end the same way. Where the
// flag is false, the trigger itself is the target.
INSTANTIATE_TEST_SUITE_P(Actions, TriggerMissingNeed,
                         ::testing::Values(MissingNeed{"EnableOnAnObject", Mode::Enable, true},
                                           MissingNeed{"ReplaceWithoutSource", Mode::Replace, true},
                                           MissingNeed{"ShowChatWithoutLines", Mode::ShowChat, false},
                                           MissingNeed{"AnimateWithoutAnimation", Mode::Animate, true},
                                           MissingNeed{"DoorWithoutAnimator", Mode::AnimatorDoorToggle, true},
                                           MissingNeed{"TriggerAnimatorHasNoAction", Mode::TriggerAnimator,
                                                       false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(TriggerTest, ReplaceClonesTheSourceWhereTheTargetStoodAndRemovesTheTarget) {
  GameObject& crate = world.create_object("Crate");
  crate.transform().set_position({4.0f, 1.0f, 2.0f});
  GameObject& broken = world.create_template("BrokenCrate");
  auto& trigger = make_trigger(Mode::Replace, &crate);
  trigger.source = engine::TemplateRef(&broken);
  enter(trigger, player());
  // Lets the removal of the crate take effect before the lookup.
  frame();
  EXPECT_EQ(world.find("Crate"), nullptr);
  const GameObject* copy = world.find("BrokenCrate");
  ASSERT_NE(copy, nullptr);
  // The template was never given a position, so finding the crate's coordinates shows that this is
  // the clone and that it was placed.
  EXPECT_FLOAT_EQ(copy->transform().position().x, 4.0f);
  EXPECT_FLOAT_EQ(copy->transform().position().z, 2.0f);
}

TEST_F(TriggerTest, OneTaskCompletedCountsForTheLevelController) {
  controller()->dependOnZombiesKill = false;
  controller()->dependOnPickups = true;
  // Starting at 2 leaves one item to pick after the task, so the test sees the count drop to 1
  // without completing the level.
  controller()->itemsToPickCount = 2;
  auto& trigger = make_trigger(Mode::OneTaskCompleted);
  enter(trigger, player());
  EXPECT_EQ(controller()->itemsToPickCount, 1);
  // The test never sets this field; the trigger has to find the controller by itself.
  EXPECT_EQ(trigger.levelController.get(), controller());
}

// Nobody enters the trigger here. The payout comes from its own timer, with nothing paid at 2.9 s
// and 50 coins by 3.1 s, when the coin also hides its mesh and shows the bar.
TEST_F(TriggerTest, ACoinTriggerLeftAlonePaysAfterThreeSecondsAndRemovesItself) {
  GameObject& mesh = world.create_object("CoinMesh");
  auto& coin = make_trigger(Mode::IncreaseCoinsCount);
  coin.coinsCount = 50;
  coin.coinBarMesh = &mesh;
  run_game_seconds(2.9f);
  EXPECT_EQ(PlayerPrefLevelControllers::GetCoinsCount(), 0);
  run_game_seconds(0.2f);
  frame();
  EXPECT_EQ(PlayerPrefLevelControllers::GetCoinsCount(), 50);
  EXPECT_EQ(world.find("Trigger"), nullptr);
  EXPECT_FALSE(mesh.active_self());
  EXPECT_TRUE(shown("GoldBar"));
  const auto* coin_text = find_any("Canvas/CoinText")->get_component<ui::Text>();
  ASSERT_NE(coin_text, nullptr);
  EXPECT_EQ(coin_text->text(), "50");
}

// The pickup at 2.5 s pays at once and sets the removal for 3.5 s. The timed payout falls due at
// 3.0 s, while the coin still exists, and must not pay again: the total stays at 50, the coin is
// there at 3.4 s and gone by 3.6 s.
TEST_F(TriggerTest, ThePlayersPickupPaysOnceAndRemovesTheCoinASecondLater) {
  auto& coin = make_trigger(Mode::IncreaseCoinsCount);
  coin.coinsCount = 50;
  run_game_seconds(2.5f);  // the timed payout would come within the pickup's last second
  enter(coin, player());
  EXPECT_EQ(PlayerPrefLevelControllers::GetCoinsCount(), 50);
  run_game_seconds(0.9f);
  EXPECT_NE(world.find("Trigger"), nullptr);
  run_game_seconds(0.2f);
  frame();
  EXPECT_EQ(world.find("Trigger"), nullptr);
  EXPECT_EQ(PlayerPrefLevelControllers::GetCoinsCount(), 50);
}

TEST_F(TriggerTest, OnlyACoinTriggerPaysOnItsOwn) {
  auto& trigger = make_trigger(Mode::Activate, &hidden("Door"));
  // The amount is set although the action is not the coin one, so only the mode can be what
  // prevents a payout. 3.5 s is past the three seconds at which a coin would pay.
  trigger.coinsCount = 50;
  run_game_seconds(3.5f);
  EXPECT_EQ(PlayerPrefLevelControllers::GetCoinsCount(), 0);
  EXPECT_NE(world.find("Trigger"), nullptr);
}

TEST_F(TriggerTest, AThreeLineChatShowsEachLineForThreeSecondsThenAsksTheChatCheck) {
  controller()->dependOnChat = true;
  controller()->totalChatCounts = 1;
  auto& trigger = make_trigger(Mode::ShowContinuesChat);
  trigger.chatToShow = {"first", "second", "third"};
  Log::clear_capture();
  enter(trigger, player());
  EXPECT_FALSE(shown("CloseButton"));
  // Line i is given to the typewriter 0.1 s + 0.5 s after its start, and lines start 3.1 s apart.
  const double t0 = world.clock().time_precise();
  const char* lines[] = {"first", "second", "third"};
  for (int i = 0; i < 3; ++i) {
    // The three lines start 0.1, 3.2 and 6.3 s after the entry. Checking 0.4 s into a line, before
    // its text is handed over, also shows that the previous line has been cleared.
    const double line_start = t0 + 0.1 + 3.1 * i;
    run_until(line_start + 0.4);
    EXPECT_TRUE(typer().m_text.empty()) << lines[i];
    run_until(line_start + 0.7);
    EXPECT_EQ(typer().m_text, lines[i]);
  }
  // The last line is showing at this point, so the message written when the chat ends must not
  // have appeared yet.
  EXPECT_FALSE(Log::contains("chatToShow.Length13"));
  // The third line ends at 0.1 + 3 × 3.1 = 9.4 s. Just after that the chat check has run and taken
  // the one required chat from 1 to 0.
  run_until(t0 + 9.5);
  EXPECT_TRUE(Log::contains("chatToShow.Length3"));
  EXPECT_TRUE(Log::contains("chatToShow.Length13"));
  EXPECT_EQ(controller()->totalChatCounts, 0);
  run_game_seconds(4.1f);
  EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), 2);  // the chat level was won
}

TEST_F(TriggerTest, AnEmptyContinuousChatOnlyHidesTheCloseButton) {
  auto& trigger = make_trigger(Mode::ShowContinuesChat);
  Log::clear_capture();
  enter(trigger, player());
  // Long enough for a first line to have been typed and for the trigger to pass its two-second
  // pause.
  run_game_seconds(4.0f);
  EXPECT_FALSE(shown("CloseButton"));
  EXPECT_FALSE(Log::contains("chatToShow.Length0"));
  EXPECT_EQ(trigger.triggerCount, 1);  // re-armed: the action ran
}

// Scenes, bindings and messages refer to these members by text, so the spellings here are the ones
// that must stay registered. A missing type stops the test because it is used next; a missing
// member is only reported, so one run lists them all.
TEST_F(TriggerTest, RegistersItsFieldsAndTheOperationsThatBindingsAndMessagesCall) {
  const engine::TypeInfo* info = engine::Registry::instance().find(std::string_view("OnTriggerReaction"));
  ASSERT_NE(info, nullptr);
  for (const char* field :
       {"action", "target", "source", "pointingarrow", "triggerCount", "repeatTrigger", "tagToTrigger",
        "chatToShow", "triggerRecoveryTime", "coinsCount", "coinBarMesh", "weaponNo"}) {
    EXPECT_NE(info->find_field(field), nullptr) << field;
  }
  for (const char* op : {"DoActivateTrigger", "IncreaseTriggerCount", "TimeDestroyer", "ShowChatContinuesly"})
    EXPECT_NE(info->find_operation(op), nullptr) << op;
}

}  // namespace
}  // namespace hm::game::testing
