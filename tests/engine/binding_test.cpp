/*
 * Loads scenes in which a button probe holds bindings to a receiver probe, invokes them, and reads
 * from the receiver which operation ran and with what argument. Bindings are driven one at a time,
 * as a list and through the field registry. The receiver keeps just its latest call, so a check
 * has to follow each invocation directly.
 */
#include <gtest/gtest.h>

#include "engine/scene_fixture.h"

namespace hm::engine::test {
namespace {

class BindingCalls : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    ASSERT_TRUE(load("bindings.json"));
    button = probe("Button");
    receiver = probe("Receiver");
    // A fatal failure in SetUp keeps the test body from running, so the tests use both pointers
    // without checking them.
    ASSERT_NE(button, nullptr);
    ASSERT_NE(receiver, nullptr);
  }
  LoaderProbe* button = nullptr;
  LoaderProbe* receiver = nullptr;
};

TEST_F(BindingCalls, EachArgumentKindReachesTheOperation) {
  // The rows follow the order of the onDeath list in the scene file, since row i is compared with
  // binding i.
  const struct {
    const char* operation;
    Value argument;
  } expected[] = {
      {"Ping", {}},
      {"SetHp", 7},
      {"SetSpeed", 2.5f},
      {"SetSpeed", 3.0f},  // a whole number in the file for a float operation
      {"Arm", true},
      {"Say", "hello"},
      {"SetMode", EnumValue{2}},
      {"Aim", ObjectHandle(&button->game_object())},
      {"Pair", Handle<Component>(button)},
  };
  ASSERT_EQ(button->on_death.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    // Without this, a binding that did not run could pass on the name left by the one before:
    // SetSpeed comes twice in a row.
    receiver->last_call.clear();
    EXPECT_TRUE(button->on_death[i].invoke()) << i;
    EXPECT_EQ(receiver->last_call, expected[i].operation) << i;
    EXPECT_EQ(receiver->last_argument, expected[i].argument) << i;
  }
}

TEST_F(BindingCalls, AFieldOfBindingsFiresThroughTheRegistry) {
  const FieldInfo* on_death = button->type_info()->find_field("onDeath");
  ASSERT_NE(on_death, nullptr);
  ASSERT_TRUE(on_death->ops.fire);
  // The result counts the bindings that ran, one for each of the nine rows in the test above.
  EXPECT_EQ(on_death->ops.fire(*button), 9);
  EXPECT_EQ(receiver->last_call, "Pair") << "the list runs in order";
  EXPECT_FALSE(button->type_info()->find_field("hp")->ops.fire) << "other kinds cannot be fired";

  EXPECT_TRUE(button->type_info()->find_field("onPress")->ops.fire(*button) == 1);
  EXPECT_FALSE(receiver->game_object().active_self()) << "SetActive acts on the object itself";
}

TEST_F(BindingCalls, AGoneTargetIsSkippedQuietly) {
  world.destroy_now(receiver->game_object());
  // Cleared after the destruction, so that a message seen below can only come from invoking. The
  // receiver pointer must not be used any more.
  Log::clear_capture();
  EXPECT_EQ(invoke_all(button->on_death), 0);
  EXPECT_FALSE(button->on_press.invoke());
  EXPECT_TRUE(Log::captured().empty());
}

TEST_F(BindingCalls, AnArgumentOfTheWrongKindDoesNotRun) {
  const Binding wrong(Handle<Component>(receiver), "SetHp", Value("seven"));
  receiver->last_call.clear();
  // SetHp accepts the number 7 elsewhere; text is not converted, and the operation is not entered
  // at all.
  EXPECT_FALSE(wrong.invoke());
  EXPECT_TRUE(receiver->last_call.empty());
}

TEST_F(SceneFixture, AnAssetArgumentAndSeveralArgumentsReachTheOperation) {
  ASSERT_TRUE(load("bindings_several.json"));
  LoaderProbe* button = probe("Button");
  LoaderProbe* receiver = probe("Receiver");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(receiver, nullptr);
  ASSERT_EQ(button->on_death.size(), 2u);

  EXPECT_TRUE(button->on_death[0].invoke());
  EXPECT_EQ(receiver->last_call, "Play");
  ASSERT_NE(receiver->played.get(), nullptr) << "the clip arrives loaded";
  EXPECT_EQ(receiver->played.path(), "sounds/shot.ogg");

  EXPECT_TRUE(button->on_death[1].invoke());
  EXPECT_EQ(receiver->last_call, "Place");
  // Of the two arguments of Place, the probe keeps the object in last_argument and the position in
  // placed_at.
  EXPECT_EQ(receiver->last_argument, Value(ObjectHandle(&button->game_object())));
  EXPECT_EQ(receiver->placed_at, (Vec3{1.0f, 2.0f, 3.0f}));

  // Both are written back as they were read.
  const Json written = FieldCodec<Binding>::write(button->on_death[1]);
  // Several arguments are written as a list under "arguments", a single one under "argument".
  EXPECT_EQ(written["arguments"].size(), 2u);
  EXPECT_EQ(FieldCodec<Binding>::write(button->on_death[0])["argument"],
            (Json{{"asset", "sounds/shot.ogg"}}));
}

}  // namespace
}  // namespace hm::engine::test
