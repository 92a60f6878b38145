// The small companions of body-part damage: the head-shot indicator hides itself two seconds after
// each showing, loose limbs go after their time, limbs are cloned where a part broke, and the hit
// sound and panel actions bound to scene events.

#include <gtest/gtest.h>

#include "combat/DestroyPartsAfterTime.h"
#include "combat/EnableDisableHeadShot.h"
#include "combat/HitSoundSelection.h"
#include "combat/PartsInstantiator.h"
#include "combat/npc_fixture.h"
#include "platform/app/screen.h"
#include "platform/ui/dropdown.h"

namespace hm::game {
namespace {

using engine::GameObject;
using engine::Vec3;

using BodyPartHelpers = testing::NpcWorld;

TEST_F(BodyPartHelpers, TheHeadShotIndicatorHidesTwoSecondsAfterEachShowing) {
  world.begin_batch();
  GameObject& indicator = world.create_object("HeadShot");
  indicator.add_component<EnableDisableHeadShot>();
  world.end_batch();
  run(1.9f);
  EXPECT_TRUE(indicator.active_self());
  run(0.2f);
  EXPECT_FALSE(indicator.active_self());

  indicator.set_active(true);
  run(1.0f);
  // Hiding and showing again must drop the old countdown. The check after 1.5 seconds falls 2.5
  // seconds after the first of these two showings, so a surviving first timer would already have
  // hidden the indicator.
  indicator.set_active(false);
  indicator.set_active(true);  // shown again before it hid: a fresh two seconds
  run(1.5f);
  EXPECT_TRUE(indicator.active_self());
  run(0.6f);
  EXPECT_FALSE(indicator.active_self());
}

TEST_F(BodyPartHelpers, ALooseLimbIsRemovedItsTimeAfterItAppears) {
  world.begin_batch();
  GameObject& limb = world.create_object("Limb");
  // Made inactive inside the batch, so the countdown does not start: the 3 seconds that follow are
  // twice the limb's time and still leave it in place.
  limb.set_active(false);
  limb.add_component<DestroyPartsAfterTime>().timeToDestroy = 1.5f;
  world.end_batch();
  run(3.0f);
  ASSERT_TRUE(limb.handle()) << "hidden limbs wait";
  // Once the limb is removed the reference is no longer valid, so the later checks ask the handle,
  // which turns false.
  const engine::ObjectHandle handle = limb.handle();
  limb.set_active(true);
  run(1.4f);
  EXPECT_TRUE(handle);
  run(0.2f);
  EXPECT_FALSE(handle);
}

TEST_F(BodyPartHelpers, ALimbIsClonedAtTheWorldPlacementOfWhereItBroke) {
  world.begin_batch();
  GameObject& arm = world.create_template("Arm");
  GameObject& body = world.create_object("Body");
  body.transform().set_position({1.0f, 0.0f, 2.0f});
  body.transform().set_euler_angles({0.0f, 90.0f, 0.0f});
  GameObject& shoulder = world.create_object("Shoulder", &body);
  // The body's quarter turn about Y does not move an offset that is purely vertical, so the
  // shoulder is at (1, 1.5, 2) in the world with a yaw of 90. The clone has no parent and must
  // carry these values itself.
  shoulder.transform().set_local_position({0.0f, 1.5f, 0.0f});
  auto& instantiator = body.add_component<PartsInstantiator>();
  world.end_batch();
  instantiator.InstantiatePart(&arm, &shoulder);
  GameObject* clone = nullptr;
  for (GameObject* o : world.all_objects()) {
    // The template has the same name as its clone, so the name alone would not tell them apart.
    if (o->name() == "Arm" && !o->is_template()) clone = o;
  }
  ASSERT_NE(clone, nullptr);
  EXPECT_FALSE(clone->transform().parent());
  EXPECT_EQ(clone->transform().position(), (Vec3{1.0f, 1.5f, 2.0f}));
  EXPECT_NEAR(clone->transform().euler_angles().y, 90.0f, 1e-3f);
  instantiator.InstantiatePart(nullptr, &shoulder);  // an unset limb template places nothing
}

TEST_F(BodyPartHelpers, AHitSoundIsDrawnFromTheListAndAnEmptyListGivesNone) {
  auto& selection = world.create_object("Npc").add_component<HitSoundSelection>();
  EXPECT_FALSE(selection.SelectSound());
  EXPECT_EQ(engine::Log::captured().back().level, engine::LogLevel::error);
  const audio::ClipAsset a = make_clip();
  const audio::ClipAsset b = make_clip();
  selection.hitSound = {a, b};
  bool seen_a = false;
  bool seen_b = false;
  // If both clips are equally likely, 40 draws miss one of them with a chance of about 2 in 10^12.
  // The clips are compared by pointer because make_clip gives both the same path and name.
  for (int i = 0; i < 40; ++i) {
    const audio::ClipAsset chosen = selection.SelectSound();
    seen_a = seen_a || chosen.get() == a.get();
    seen_b = seen_b || chosen.get() == b.get();
  }
  EXPECT_TRUE(seen_a && seen_b);
}

TEST_F(BodyPartHelpers, PanelActionsToggleRemoveCloneAndSetTheScreenSize) {
  world.begin_batch();
  auto& actions = world.create_object("Actions").add_component<HitSoundSelection>();
  GameObject& panel = world.create_object("Panel");
  GameObject& canvas = world.create_template("Canvas");
  canvas.transform().set_position({0.0f, 4.0f, 0.0f});
  auto& dropdown = world.create_object("Resolution").add_component<ui::Dropdown>();
  world.end_batch();

  // The first call goes by operation name, the way a scene event reaches it, and the second goes
  // directly; both must flip the same state.
  EXPECT_TRUE(actions.call("DeActivate", panel.handle()));
  EXPECT_FALSE(panel.active_self());
  actions.DeActivate(&panel);
  EXPECT_TRUE(panel.active_self()) << "it toggles";

  actions.InstantiateObject(&canvas);
  EXPECT_NE(world.find("Canvas"), nullptr);
  EXPECT_EQ(world.find("Canvas")->transform().position(), (Vec3{0.0f, 4.0f, 0.0f}));

  // The handle is kept because the panel is checked only after a frame has passed, when its
  // reference can no longer be used.
  const engine::ObjectHandle removed = panel.handle();
  actions.Destroy(&panel);
  frame();
  EXPECT_FALSE(removed);

  struct Case {
    int index;
    int width;
    int height;
  };
  const Case cases[] = {{0, 1280, 800}, {1, 1024, 600}, {2, 854, 480}, {3, 480, 320}};
  // Five options for four sizes: index 4 is a valid choice in the dropdown that has no resolution
  // behind it.
  dropdown.set_options({"a", "b", "c", "d", "e"});
  for (const Case& c : cases) {
    dropdown.set_value_without_notify(c.index);
    actions.SetResolution(&dropdown);
    EXPECT_EQ(app::Screen::width(), c.width);
    EXPECT_EQ(app::Screen::height(), c.height);
    EXPECT_TRUE(app::Screen::fullscreen());
  }
  // Counting requests also catches one that asks for the size already set, which comparing width
  // and height would miss.
  const std::uint32_t requests = app::Screen::resolution_request_count();
  dropdown.set_value_without_notify(4);
  actions.SetResolution(&dropdown);
  EXPECT_EQ(app::Screen::resolution_request_count(), requests) << "any other index changes nothing";
  // The screen is static state, so the last size would otherwise carry over into later tests.
  app::Screen::reset();
}

}  // namespace
}  // namespace hm::game
