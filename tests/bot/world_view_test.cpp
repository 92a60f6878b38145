#include "bot/world_view.h"

#include <gtest/gtest.h>

#include <iterator>

#include "platform/engine/world.h"
#include "platform/fps/mine.h"
#include "platform/physics/sphere_collider.h"

namespace hm::bot {
namespace {

// Trigger areas are goals to walk into; whatever blows up on entry must never be one, however it is named.
TEST(WorldViewTest, TriggersThatBlowUpAreNoAreasToWalkInto) {
  struct Case {
    const char* name;
    bool mine_component;
    bool seen;
  };
  const Case cases[] = {
      {"GateTrigger", false, true},
      {"Mine0", false, false},          // known by its name
      {"ExplosiveDrum0", true, false},  // known by what it does
  };
  engine::World world;
  engine::SlotId slots[std::size(cases)];
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    engine::GameObject& object = world.create_object(c.name);
    slots[i] = object.slot();
    object.add_component<physics::SphereCollider>().is_trigger = true;
    if (c.mine_component) object.add_component<fps::Mine>();
  }
  WorldView view;
  view.refresh(world);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    bool seen = false;
    for (const SeenPlace& place : view.triggers) seen = seen || place.id == slots[i];
    EXPECT_EQ(seen, cases[i].seen) << cases[i].name;
  }
}

}  // namespace
}  // namespace hm::bot
