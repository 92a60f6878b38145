/*
 * Steps a World in frames of 1/60 s and checks when sequences and delayed calls resume. Waiter's
 * coroutines record their progress in stage, and Ticker counts calls made by operation name.
 * Starting a sequence runs it to its first wait; after that only world.step moves it on. Game-time
 * waits and delayed calls follow the clock's time scale, real-time waits do not, and both kinds of
 * work end with the object that owns them.
 */
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"

namespace hm::engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The stage field is the only thing the tests watch: a sequence sets it between waits, so its
// value tells which wait was passed last.
class Waiter : public Component {
 public:
  int stage = 0;
  float wait = 2.0f;
  bool gate = false;

  Sequence TimedWait() {
    stage = 1;
    co_await wait_seconds(wait);
    stage = 2;
  }
  Sequence FrameWait() {
    stage = 1;
    co_await next_frame();
    stage = 2;
    // A wait of no length still gives up the current frame, so stage 3 comes one step after stage
    // 2.
    co_await wait_seconds(0.0f);
    stage = 3;
  }
  Sequence GateWait() {
    // The condition reads the component through this, so opening the gate from outside is seen at
    // a later check.
    co_await wait_until([this] { return gate; });
    stage = 2;
  }
  Sequence Child() {
    co_await wait_seconds(0.5f);
    stage += 10;
  }
  Sequence Parent() {
    // Awaiting another sequence holds the parent until the child has finished; the child adds 10
    // and the parent 1, so the sum shows how far both got.
    co_await Child();
    stage += 1;
  }
  Sequence RealWait() {
    co_await wait_real_seconds(1.0f);
    stage = 2;
  }
};

class Sequences : public ::testing::Test {
 protected:
  Waiter& make() { return world.create_object("w").add_component<Waiter>(); }
  // Counts the steps needed to reach the stage. If it is never reached the result equals limit,
  // which a test can use to show that a sequence is dead.
  int frames_until(const Waiter& w, int stage, int limit = 10000) {
    int frames = 0;
    while (w.stage != stage && frames < limit) {
      world.step(kFrame);
      ++frames;
    }
    return frames;
  }
  World world;
};

TEST_F(Sequences, StartingRunsAtOnceUpToTheFirstWait) {
  Waiter& w = make();
  w.start_sequence(w.TimedWait());
  EXPECT_EQ(w.stage, 1);
}

// The 2 s wait takes 120 frames at normal speed. At scale 0.5 a frame brings only 1/120 s of game
// time, hence 240, and at scale 2 it takes 60.
TEST_F(Sequences, GameTimeWaitsAreStretchedByTheTimeScale) {
  struct Case {
    float scale;
    int frames;
  };
  for (const Case c : {Case{1.0f, 120}, Case{0.5f, 240}, Case{2.0f, 60}}) {
    World fresh;
    Waiter& w = fresh.create_object("w").add_component<Waiter>();
    fresh.clock().set_time_scale(c.scale);
    w.start_sequence(w.TimedWait());
    int frames = 0;
    while (w.stage != 2 && frames < 1000) {
      fresh.step(kFrame);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << "time scale " << c.scale;
  }
}

TEST_F(Sequences, NothingWaitsOutWhileTimeStandsStillButRealTimeWaitsDo) {
  Waiter& timed = make();
  Waiter& real = make();
  world.clock().set_time_scale(0.0f);
  timed.start_sequence(timed.TimedWait());
  real.start_sequence(real.RealWait());
  // 600 frames make 10 s, far beyond both the 2 s and the 1 s wait, so only the stopped clock can
  // hold the first one back.
  for (int i = 0; i < 600; ++i) world.step(kFrame);
  EXPECT_EQ(timed.stage, 1);
  EXPECT_EQ(real.stage, 2);
}

TEST_F(Sequences, ZeroAndFrameWaitsEndOnTheNextFrame) {
  Waiter& w = make();
  w.start_sequence(w.FrameWait());
  EXPECT_EQ(w.stage, 1);
  world.step(kFrame);
  EXPECT_EQ(w.stage, 2);
  world.step(kFrame);
  EXPECT_EQ(w.stage, 3);
}

TEST_F(Sequences, ConditionAndNestedSequenceWaits) {
  Waiter& gated = make();
  gated.start_sequence(gated.GateWait());
  world.step(kFrame);
  EXPECT_NE(gated.stage, 2);
  gated.gate = true;
  world.step(kFrame);
  EXPECT_EQ(gated.stage, 2);

  Waiter& parent = make();
  parent.start_sequence(parent.Parent());
  // 30 frames of 1/60 s are the child's 0.5 s.
  for (int i = 0; i < 30; ++i) world.step(kFrame);
  EXPECT_EQ(parent.stage, 10);  // the child is done, the parent resumes on the following frame
  world.step(kFrame);
  EXPECT_EQ(parent.stage, 11);
}

TEST_F(Sequences, EndOnDeactivationAndDestructionButNotOnDisablingTheComponent) {
  Waiter& disabled = make();
  disabled.start_sequence(disabled.TimedWait());
  disabled.set_enabled(false);
  // Disabling the component neither stops nor delays its sequence: the full 2 s still take 120
  // frames.
  EXPECT_EQ(frames_until(disabled, 2), 120);

  Waiter& deactivated = make();
  deactivated.start_sequence(deactivated.TimedWait());
  deactivated.game_object().set_active(false);
  // Switching the object back on at once must not revive the sequence, so the next line runs into
  // its limit of 300 frames, well past the 120 it would need.
  deactivated.game_object().set_active(true);
  EXPECT_EQ(frames_until(deactivated, 2, 300), 300);
  EXPECT_EQ(world.sequences().count(), 0u);

  Waiter& destroyed = make();
  destroyed.start_sequence(destroyed.TimedWait());
  EXPECT_EQ(world.sequences().count(), 1u);
  world.destroy(destroyed.game_object());
  world.step(kFrame);
  EXPECT_EQ(world.sequences().count(), 0u);
}

TEST_F(Sequences, StopAllEndsOnlyTheOwnersSequences) {
  Waiter& a = make();
  Waiter& b = make();
  a.start_sequence(a.TimedWait());
  b.start_sequence(b.TimedWait());
  a.stop_all_sequences();
  // 130 frames are a little more than the 120 that b needs, and a would have finished too if it
  // had not been stopped.
  for (int i = 0; i < 130; ++i) world.step(kFrame);
  EXPECT_EQ(a.stage, 1);
  EXPECT_EQ(b.stage, 2);
}

// The sequence is ended from within its own run. It must still return cleanly to the scheduler and
// must not resume after its next wait.
TEST_F(Sequences, ASequenceMayDeactivateItsOwnObject) {
  struct SelfDeactivating : Component {
    bool after = false;
    Sequence Run() {
      co_await next_frame();
      game_object().set_active(false);
      co_await next_frame();
      after = true;
    }
  };
  auto& c = world.create_object("s").add_component<SelfDeactivating>();
  c.start_sequence(c.Run());
  for (int i = 0; i < 5; ++i) world.step(kFrame);
  EXPECT_FALSE(c.after);
  EXPECT_EQ(world.sequences().count(), 0u);
}

class Ticker : public Component {
 public:
  int ticks = 0;
  void Tick() { ++ticks; }
  void StopTicking() { cancel_invoke("Tick"); }
};

class DelayedCallsTest : public ::testing::Test {
 protected:
  // Registering the operation is what lets invoke find Tick by its name.
  void SetUp() override { Registry::instance().component<Ticker>("Ticker").operation("Tick", &Ticker::Tick); }
  World world;
};

TEST_F(DelayedCallsTest, OnceAndRepeatingCallsFireInGameTime) {
  Ticker& once = world.create_object("once").add_component<Ticker>();
  Ticker& repeating = world.create_object("rep").add_component<Ticker>();
  once.invoke("Tick", 0.5f);
  repeating.invoke_repeating("Tick", 0.0f, 0.25f);
  // 29 frames are just short of 0.5 s; the single step after them is the one that completes it.
  for (int i = 0; i < 29; ++i) world.step(kFrame);
  EXPECT_EQ(once.ticks, 0);
  world.step(kFrame);  // 0.5 s of game time
  EXPECT_EQ(once.ticks, 1);
  EXPECT_EQ(repeating.ticks, 3);  // at 1/60 s, 0.25 s and 0.5 s
  for (int i = 0; i < 60; ++i) world.step(kFrame);
  EXPECT_EQ(once.ticks, 1);
  // The clock now stands at 1.5 s, which adds the calls at 0.75, 1, 1.25 and 1.5 s to the three
  // before.
  EXPECT_EQ(repeating.ticks, 7);
  repeating.cancel_invoke("Tick");
  EXPECT_FALSE(repeating.is_invoking("Tick"));
  for (int i = 0; i < 60; ++i) world.step(kFrame);
  EXPECT_EQ(repeating.ticks, 7);
}

TEST_F(DelayedCallsTest, NeverFireWhileTimeStandsStillAndDieWithTheirObject) {
  Ticker& paused = world.create_object("p").add_component<Ticker>();
  world.clock().set_time_scale(0.0f);
  // Even a delay of 0 needs the game clock to move, so this call fires on the first step after the
  // time scale is restored.
  paused.invoke("Tick", 0.0f);
  for (int i = 0; i < 120; ++i) world.step(kFrame);
  EXPECT_EQ(paused.ticks, 0);
  world.clock().set_time_scale(1.0f);
  world.step(kFrame);
  EXPECT_EQ(paused.ticks, 1);

  Ticker& doomed = world.create_object("d").add_component<Ticker>();
  doomed.invoke_repeating("Tick", 0.1f, 0.1f);
  world.destroy(doomed.game_object());
  for (int i = 0; i < 60; ++i) world.step(kFrame);  // firing on a freed slot would fault here
  EXPECT_EQ(world.delayed_calls().count(), 0u);
}

TEST_F(DelayedCallsTest, UnknownOperationIsAnErrorLineAndNothingIsScheduled) {
  Ticker& t = world.create_object("t").add_component<Ticker>();
  // Clearing the capture first makes sure that the line found below comes from this call.
  Log::clear_capture();
  t.invoke("Nope", 0.1f);
  EXPECT_TRUE(Log::contains("Trying to invoke the unknown operation \"Nope\""));
  EXPECT_EQ(world.delayed_calls().count(), 0u);
}

}  // namespace
}  // namespace hm::engine
