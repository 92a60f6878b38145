/*
 * Steps small worlds with frame times chosen by hand and counts the fixed steps that result, then
 * checks which systems, objects and message receivers a world finds. StepCounter notes the steps
 * from inside the callback, while Recorder components serve as targets for searches and messages.
 * Both fixtures register the Recorder type before they add one, and each test has a world of its
 * own.
 */
#include <gtest/gtest.h>

#include "engine/recorder.h"
#include "platform/engine/world.h"
#include "support/require.h"

namespace hm::engine {
namespace {

using testing::Recorder;

// Notes the length of each fixed step. A changed_to above zero is applied once, from inside a
// step, and then cleared.
struct StepCounter : Component {
  int steps = 0;
  float changed_to = 0.0f;
  std::vector<float> lengths;
  void fixed_update() override {
    ++steps;
    // Read before the change below, so the entry is the length of the step now running.
    lengths.push_back(world().clock().fixed_delta_time());
    if (changed_to > 0.0f) {
      world().clock().set_fixed_step(changed_to);
      changed_to = 0.0f;
    }
  }
};

TEST(FrameLoop, PhysicsStepsPerFrameFollowTheTimeScale) {
  struct Case {
    float scale;
    int steps_in_one_second;
  };
  // Sixty frames of 1/60 s make one real second. At 0.02 s a step that is 50 steps at full speed,
  // 25 at half speed and none when time stands still.
  for (const Case c : {Case{1.0f, 50}, Case{0.5f, 25}, Case{0.0f, 0}}) {
    World world;
    auto& counter = world.create_object("c").add_component<StepCounter>();
    world.clock().set_time_scale(c.scale);
    for (int i = 0; i < 60; ++i) world.step(1.0f / 60.0f);
    EXPECT_EQ(counter.steps, c.steps_in_one_second) << "time scale " << c.scale;
  }
}

TEST(FrameLoop, SystemsAreFoundByTypeAlsoWhenAddedAfterASearchFoundNone) {
  struct Listener : WorldSystem {};
  struct Mixer : WorldSystem {};
  World world;
  // If the world kept this empty answer, the Listener added next would stay hidden.
  EXPECT_EQ(world.find_system<Listener>(), nullptr);
  Listener& listener = world.add_system<Listener>();
  EXPECT_EQ(world.find_system<Listener>(), &listener);
  // A Listener is present by now but must not be taken for a Mixer; both merely share the base
  // class.
  EXPECT_EQ(world.find_system<Mixer>(), nullptr);
  Mixer& mixer = world.add_system<Mixer>();
  EXPECT_EQ(world.find_system<Mixer>(), &mixer);
  EXPECT_EQ(world.find_system<WorldSystem>(), &listener);  // the first one that is one
}

TEST(FrameLoop, AChangedFixedStepTakesEffectFromTheNextStep) {
  World world;
  auto& counter = world.create_object("c").add_component<StepCounter>();
  counter.changed_to = 0.01f;
  world.step(0.05f);  // 0.05 s: one 0.02 s step, then 0.01 s steps for the remaining 0.03 s
  // 0.02 + 3 x 0.01 = 0.05, so four steps. With the old length only two would have fitted into the
  // frame.
  ASSERT_EQ(counter.lengths.size(), 4u);
  EXPECT_FLOAT_EQ(counter.lengths[0], 0.02f);
  EXPECT_FLOAT_EQ(counter.lengths[1], 0.01f);
  EXPECT_FLOAT_EQ(counter.lengths[3], 0.01f);
}

class Searches : public ::testing::Test {
 protected:
  void SetUp() override { Recorder::register_type(); }
  World world;
};

TEST_F(Searches, SkipInactiveObjectsAndKeepCreationOrder) {
  GameObject& hidden = world.create_object("hidden");
  hidden.add_component<Recorder>().label = "hidden";
  hidden.set_tag("Enemy");
  hidden.set_active(false);
  GameObject& first = world.create_object("first");
  first.add_component<Recorder>().label = "first";
  GameObject& second = world.create_object("second");
  second.add_component<Recorder>().label = "second";
  second.set_tag("Enemy");
  first.set_tag("Enemy");  // re-tagged later, still found in creation order

  ASSERT_NE(world.find_first_of_type<Recorder>(), nullptr);
  // The hidden object was created before this one and would lead the results if inactive objects
  // counted.
  EXPECT_EQ(world.find_first_of_type<Recorder>()->label, "first");
  EXPECT_EQ(world.find_all_of_type<Recorder>().size(), 2u);
  EXPECT_EQ(world.find_with_tag("Enemy"), &first);
  EXPECT_EQ(world.find_all_with_tag("Enemy"), (std::vector<GameObject*>{&first, &second}));
  hidden.set_active(true);
  // Once active, it takes its place by creation again, ahead of the first and second objects.
  EXPECT_EQ(world.find_with_tag("Enemy"), &hidden);
  EXPECT_EQ(world.find_with_tag("Nobody"), nullptr);
}

TEST_F(Searches, ObjectsAwaitingDestructionAreNoLongerFound) {
  GameObject& doomed = world.create_object("doomed");
  doomed.set_tag("Enemy");
  world.destroy(doomed);
  // No step has run yet, so the object still exists; being marked for destruction is enough to
  // drop it from search and count.
  EXPECT_EQ(world.find_with_tag("Enemy"), nullptr);
  EXPECT_EQ(world.count_with_tag("Enemy"), 0u);
}

TEST_F(Searches, FindByPathReachesActiveChildren) {
  GameObject& root = world.create_object("Canvas");
  GameObject& panel = world.create_object("Panel", &root);
  GameObject& button = world.create_object("Button", &panel);
  EXPECT_EQ(world.find("Canvas/Panel/Button"), &button);
  panel.set_active(false);
  // The button is active itself; one inactive object along the path hides it.
  EXPECT_EQ(world.find("Canvas/Panel/Button"), nullptr);
}

// Four objects with a Recorder each: the grandparent holds parent and sibling, and the parent
// holds child.
class Messages : public ::testing::Test {
 protected:
  void SetUp() override {
    Recorder::register_type();
    grandparent = &world.create_object("grandparent");
    parent = &world.create_object("parent", grandparent);
    child = &world.create_object("child", parent);
    sibling = &world.create_object("sibling", grandparent);
    for (GameObject* o : {grandparent, parent, child, sibling}) o->add_component<Recorder>();
  }
  int pings(GameObject* o) { return hm::test::component<Recorder>(*o).pings; }
  World world;
  GameObject* grandparent = nullptr;
  GameObject* parent = nullptr;
  GameObject* child = nullptr;
  GameObject* sibling = nullptr;
};

TEST_F(Messages, ReachTheObjectItsAncestorsOrItsDescendantsOnly) {
  // The result counts the receivers that ran the operation: the parent alone, then the parent and
  // grandparent, then the parent and child.
  EXPECT_EQ(world.send_message(*parent, "Ping"), 1);
  EXPECT_EQ(world.send_message_upwards(*parent, "Ping"), 2);
  EXPECT_EQ(world.broadcast_message(*parent, "Ping"), 2);
  // The parent is part of all three deliveries, while the sibling lies on none of the routes.
  EXPECT_EQ(pings(parent), 3);
  EXPECT_EQ(pings(grandparent), 1);
  EXPECT_EQ(pings(child), 1);
  EXPECT_EQ(pings(sibling), 0);
}

TEST_F(Messages, CarryOneArgumentAndNeedNoReceiver) {
  // All four recorders take the 3, the starting object included.
  EXPECT_EQ(world.broadcast_message(*grandparent, "Count", Value(3)), 4);
  EXPECT_EQ(child->get_component<Recorder>()->total, 3);
  // An unknown name is no error; it simply counts no receiver.
  EXPECT_EQ(world.send_message(*child, "NoSuchOperation"), 0);
  // An argument of the wrong kind does not run the operation.
  EXPECT_EQ(world.send_message(*child, "Count", Value(std::string("three"))), 0);
  // Still the 3 from the broadcast: the refused text added nothing.
  EXPECT_EQ(child->get_component<Recorder>()->total, 3);
}

}  // namespace
}  // namespace hm::engine
