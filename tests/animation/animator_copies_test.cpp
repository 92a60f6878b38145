// Copies of one template's animator share its lists and its compiled graph; each must still run,
// report and change apart from the others.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation/animation_scene.h"
#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"

namespace hm::animation {
namespace {

// Records the objects animation events hand it.
struct Toucher : engine::Component {
  // In call order; the pointers are only compared by the tests and are not owned.
  std::vector<engine::GameObject*> touched;
  void Touch(engine::GameObject* object) { touched.push_back(object); }
};

// The key values run straight from x = 0 at 0 s to x = 1 at 1 s, so the position in metres equals
// the clip time in seconds.
AnimationCurve leg_swing(const std::string& path) {
  return {path, CurveProperty::position, {{0.0f, {0, 0, 0}}, {1.0f, {1, 0, 0}}}};
}

class AnimatorCopies : public AnimationScene {
 protected:
  // The base set-up goes first, as it registers the animation types. Toucher is then registered
  // with its operation by name, because events find "Touch" through the registry.
  void SetUp() override {
    AnimationScene::SetUp();
    engine::Registry::instance().component<Toucher>("Toucher").operation("Touch", &Toucher::Touch);
  }

  // A walker template: "Go" starts its walk, which swings its leg and animates a tail it lacks; one
  // transition names a state nobody declared.
  engine::GameObject& make_walker() {
    // A template is only a source for clones and does not play itself; the last test relies on
    // this when it expects the template's Toucher to stay empty.
    engine::GameObject& walker = world.create_template("Walker");
    world.create_object("Leg", &walker);
    Animator& animator = walker.add_component<Animator>();
    animator.parameters = {{"Go", ParameterKind::trigger, 0}};
    // Idle names no clip, so an animator in Idle writes to no object. With no default state set,
    // the first in the list is where it starts.
    animator.states = {{"Idle", "", 1.0f}, {"Walk", "Step", 1.0f}};
    animator.clips = {AnimationClip{"Step", 1.0f, true, {leg_swing("Leg"), leg_swing("Tail")}, {}}};
    // The second transition has no conditions, so it would be taken at once if its target existed.
    // Being dropped, it leaves an animator that reached Walk there.
    animator.transitions = {{"Idle", "Walk", {{"Go", ConditionMode::if_true, 0}}, false, 0.0f, 0.0f},
                            {"Walk", "Nowhere", {}, false, 0.0f, 0.0f}};
    return walker;
  }

  // The name is set before the copy's first frame, so problems found when it starts are logged
  // under the new name and not the template's.
  engine::GameObject& copy(const engine::GameObject& source, const std::string& name) {
    engine::GameObject* made = world.clone(source, engine::Vec3{}, engine::Quat::identity());
    EXPECT_NE(made, nullptr);
    made->set_name(name);
    return *made;
  }
};

TEST_F(AnimatorCopies, EachCopyRunsItsOwnStateAndObjectsAndLogsTheProblemsUnderItsOwnName) {
  const engine::GameObject& walker = make_walker();
  engine::GameObject& first = copy(walker, "First");
  engine::GameObject& second = copy(walker, "Second");
  Animator& a = *first.get_component<Animator>();
  Animator& b = *second.get_component<Animator>();

  a.set_trigger("Go");
  run(0.5f);
  EXPECT_EQ(a.current_state(), "Walk");
  EXPECT_EQ(b.current_state(), "Idle");
  // Half a second of a 1 m/s swing gives about 0.5; the limit of 0.3 leaves room for the frame
  // that takes the transition.
  EXPECT_GT(first.transform().find("Leg")->transform().local_position().x, 0.3f);
  EXPECT_EQ(second.transform().find("Leg")->transform().local_position().x, 0.0f);
  for (const char* name : {"First", "Second"}) {
    const std::string owner = std::string("Animator on \"") + name + "\": ";
    // The second copy never enters Walk, yet it must report this transition and the clip's missing
    // "Tail" as well. Sharing the compiled graph may not mean that only the first copy speaks up,
    // nor that one repeats itself each frame.
    EXPECT_EQ(
        logged(engine::LogLevel::error, owner + "the transition Walk -> Nowhere names an unknown state"), 1)
        << name;
    EXPECT_EQ(logged(engine::LogLevel::warning, owner + "clip \"Step\" animates \"Tail\""), 1) << name;
  }
}

TEST_F(AnimatorCopies, ChangingOneCopysListsLeavesTheTemplateAndTheOtherCopies) {
  engine::GameObject& walker = make_walker();
  engine::GameObject& first = copy(walker, "First");
  engine::GameObject& second = copy(walker, "Second");
  Animator& a = *first.get_component<Animator>();
  Animator& b = *second.get_component<Animator>();
  // edit() gives write access to a list that may be shared, so from here on this copy must hold
  // its own version while the others keep theirs.
  b.states.edit()[0].name = "Rest";
  b.default_state = "Walk";

  // No frame has run yet: the state is answered from the lists and the default state alone.
  EXPECT_EQ(a.current_state(), "Idle");
  EXPECT_EQ(b.current_state(), "Walk");
  EXPECT_EQ(walker.get_component<Animator>()->states[0].name, "Idle");
  // A copy made now takes the template's lists, not the changed copy's.
  Animator& c = *copy(walker, "Third").get_component<Animator>();
  EXPECT_EQ(c.current_state(), "Idle");
  ASSERT_EQ(c.states.size(), 2u);
  EXPECT_EQ(c.states[0].name, "Idle");
}

TEST_F(AnimatorCopies, AnEventThatNamesAnObjectOfTheTemplateNamesTheCopysOwnInEachCopy) {
  engine::GameObject& walker = make_walker();
  engine::GameObject& leg = *walker.transform().find("Leg");
  Toucher& toucher = walker.add_component<Toucher>();
  Animator& animator = *walker.get_component<Animator>();
  // The argument holds a handle to the template's own leg. It is set before cloning, so each copy
  // has to turn it into a handle to its own leg.
  animator.clips.edit()[0].events = {{0.25f, "Touch", engine::Value(leg.handle())}};
  animator.default_state = "Walk";
  engine::GameObject& first = copy(walker, "First");
  engine::GameObject& second = copy(walker, "Second");

  // Half a second passes the event's 0.25 s once, so each copy should have exactly one entry.
  run(0.5f);
  const auto touched = [](const engine::GameObject& o) { return o.get_component<Toucher>()->touched; };
  EXPECT_EQ(touched(first), (std::vector<engine::GameObject*>{first.transform().find("Leg")}));
  EXPECT_EQ(touched(second), (std::vector<engine::GameObject*>{second.transform().find("Leg")}));
  EXPECT_TRUE(toucher.touched.empty());
  // The template's list is read again after cloning: pointing the copies at their own legs must
  // not have rewritten the argument the template holds.
  const engine::ObjectHandle* named = animator.clips[0].events[0].argument.get_if<engine::ObjectHandle>();
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->get(), &leg);
}

}  // namespace
}  // namespace hm::animation
