/*
 * Checks that components in a template are neither woken nor found by type, whether the template
 * is built inside a batch or cloned into another template. Counted tallies its awake calls, and
 * only a clone placed in the scene may raise that number.
 */
#include <gtest/gtest.h>

#include "platform/engine/registry.h"
#include "platform/engine/world.h"

namespace hm::engine {
namespace {

struct Counted : Component {
  // The count is shared by all instances and outlives a test, so SetUp puts it back to 0.
  static inline int awakened = 0;
  void awake() override { ++awakened; }
};

class TemplateBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    Registry::instance().component<Counted>("TemplateBuildCounted");
    Counted::awakened = 0;
  }
  World world;
};

TEST_F(TemplateBuild, ObjectsBuiltUnderATemplateInsideABatchGetNoCallbacks) {
  world.begin_batch();
  GameObject& root = world.create_template("Zombie");
  world.create_object("Head", &root).add_component<Counted>();
  // Callbacks held back by the batch would run by now, so the checks have to come after this call.
  world.end_batch();
  EXPECT_EQ(Counted::awakened, 0);
  EXPECT_EQ(world.find_first_of_type<Counted>(), nullptr);
}

TEST_F(TemplateBuild, ATemplateClonedIntoATemplateStaysATemplateUntilClonedIntoTheScene) {
  GameObject& inner = world.create_template("Zombie");
  inner.add_component<Counted>();
  GameObject& outer = world.create_template("Level");
  GameObject* nested = world.clone(inner, &outer);
  ASSERT_NE(nested, nullptr);
  EXPECT_TRUE(nested->is_template());
  EXPECT_EQ(Counted::awakened, 0);
  EXPECT_EQ(world.find_first_of_type<Counted>(), nullptr);

  GameObject* live = world.clone(outer);
  ASSERT_NE(live, nullptr);
  EXPECT_FALSE(live->is_template());
  // Exactly one: the copy in the scene woke, while the inner template and its nested copy did not.
  EXPECT_EQ(Counted::awakened, 1);
  EXPECT_NE(world.find_first_of_type<Counted>(), nullptr);
}

}  // namespace
}  // namespace hm::engine
