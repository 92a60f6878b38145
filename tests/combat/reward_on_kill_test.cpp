// Kill drops: the NPC's on-death list runs KillReward once per death, and every enabled category drops
// its pickups through the level's spawner, in a fixed order, 2 units above the NPC.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/RewardOnKill.h"
#include "combat/npc_fixture.h"
#include "inventory/InstantiatingObjects.h"
#include "platform/engine/binding.h"
#include "platform/engine/template_ref.h"

namespace hm::game {
namespace {

using engine::GameObject;
using engine::Vec3;
using testing::NpcWorld;
using testing::TestNpc;

constexpr Vec3 kNpcPosition{4.0f, 0.5f, 6.0f};
// The NPC's position with 2 added to its height, 0.5 + 2 = 2.5; x and z stay the same.
constexpr Vec3 kDropPoint{4.0f, 2.5f, 6.0f};

// A lethal hit on the NPC's part runs the damage component's death list, which calls KillReward,
// which places pickups through the spawner. The tests then find the live pickups by name.
class KillReward : public NpcWorld {
 protected:
  // The level's spawner, one template per category, each named after what it is.
  void make_spawner() {
    // A single template in each list leaves no choice within a category, so a pickup's name tells
    // which category dropped it.
    spawner = &world.create_object("Spawner").add_component<InstantiatingObjects>();
    spawner->paidWeapons = {pickup("Rifle")};
    spawner->freeWeapons = {pickup("Pistol")};
    spawner->freeAmo = {pickup("Shells")};
    spawner->PaidAmo = {pickup("Rounds")};
    spawner->consumeAble = {pickup("Bandage")};
    spawner->thirstItems = {pickup("Water")};
    spawner->Food = {pickup("Apple")};
    spawner->Money = {pickup("Coin")};
    spawner->Gernades = {pickup("Grenade")};
  }

  engine::TemplateRef pickup(const std::string& name) {
    GameObject& source = world.create_template(name);
    // Without gravity a pickup stays at its drop point, and any upward speed can only come from
    // the push.
    source.add_component<physics::Rigidbody>().use_gravity = false;
    // drops() recognises pickups by these names. Each must be unique, or one object would be
    // listed twice.
    names.push_back(name);
    return engine::TemplateRef(&source);
  }

  // A turned NPC whose death list drops its reward, as scene data wires it.
  TestNpc make_rewarding_npc(RewardOnKill*& reward) {
    const TestNpc npc = make_npc(100.0f, kNpcPosition);
    // The quarter turn would show up in the drop positions if the offset followed the NPC's
    // rotation.
    npc.brain->transform().set_euler_angles({0.0f, 90.0f, 0.0f});
    reward = &npc.brain->game_object().add_component<RewardOnKill>();
    // The death list calls the method by its name, so the string has to match the operation
    // registered for the component.
    npc.damage->on_death.emplace_back(engine::Handle<engine::Component>(reward), "KillReward");
    return npc;
  }

  // The live pickups, in the order they were placed.
  std::vector<GameObject*> drops() const {
    std::vector<GameObject*> out;
    // The world's objects form the outer loop, so the result follows their order and not the order
    // of the names. Templates share their names with their copies and are left out.
    for (GameObject* o : world.all_objects()) {
      for (const std::string& name : names) {
        if (!o->is_template() && o->name() == name) out.push_back(o);
      }
    }
    return out;
  }
  std::vector<std::string> drop_names() const {
    std::vector<std::string> out;
    for (const GameObject* o : drops()) out.push_back(o->name());
    return out;
  }

  static void kill(const TestNpc& npc) {
    // 150 damage against 100 hit points, so that a single hit is meant to kill.
    npc.part->ApplyDamage(150.0f, {0.0f, 0.0f, 1.0f}, {}, {}, true, false);
  }

  InstantiatingObjects* spawner = nullptr;
  std::vector<std::string> names;
};

TEST_F(KillReward, EveryEnabledCategoryDropsInItsFixedOrder) {
  make_spawner();
  RewardOnKill* reward = nullptr;
  const TestNpc npc = make_rewarding_npc(reward);
  reward->paidWeapons = reward->freeWeapons = reward->freeAmo = reward->PaidAmo = true;
  // The flags are set in another order than the one expected below, which shows that the order
  // belongs to the drop code.
  reward->consumeAble = reward->Food = reward->Money = reward->Thirst = true;
  frame();
  ASSERT_EQ(reward->instantiatingObjects, engine::Handle<InstantiatingObjects>(spawner))
      << "found on the first frame";

  kill(npc);
  EXPECT_EQ(drop_names(), (std::vector<std::string>{"Rounds", "Bandage", "Shells", "Pistol", "Rifle", "Apple",
                                                    "Coin", "Water"}))
      << "never a grenade";
}

TEST_F(KillReward, ThreeFoodThenThreeMoneyAllTwoUnitsAboveTheNpcAndPushedUpOnce) {
  make_spawner();
  RewardOnKill* reward = nullptr;
  const TestNpc npc = make_rewarding_npc(reward);
  // The amount applies to each category: 3 apples and 3 coins make 6 drops, and a death counted
  // twice would make 12.
  reward->amount = 3;
  reward->Money = true;
  reward->Food = true;
  reward->addForce = true;
  frame();

  kill(npc);
  kill(npc);
  EXPECT_EQ(drop_names(), (std::vector<std::string>{"Apple", "Apple", "Apple", "Coin", "Coin", "Coin"}))
      << "a second lethal hit on the dead NPC drops nothing more";
  for (const GameObject* drop : drops()) {
    EXPECT_NEAR(engine::distance(drop->transform().position(), kDropPoint), 0.0f, 1e-5f)
        << "the turn is ignored";
  }
  // The push shows as velocity only after a physics step, so the positions are compared before it.
  world.step(0.02f);
  for (const GameObject* drop : drops())
    EXPECT_GT(drop->get_component<physics::Rigidbody>()->velocity().y, 0.0f);
}

TEST_F(KillReward, AKillWithoutFlagsDropsNothingAndAKillWithoutASpawnerSaysSo) {
  RewardOnKill* quiet = nullptr;
  const TestNpc plain = make_rewarding_npc(quiet);
  RewardOnKill* generous = nullptr;
  const TestNpc rich = make_rewarding_npc(generous);
  generous->Money = true;
  frame();

  // Clears what was logged up to the first frame, so that an empty log speaks for the plain kill
  // alone.
  engine::Log::clear_capture();
  kill(plain);
  EXPECT_TRUE(engine::Log::captured().empty());
  kill(rich);
  EXPECT_TRUE(
      engine::Log::contains("RewardOnKill: no InstantiatingObjects in the scene; the kill drops nothing"));
  EXPECT_TRUE(drops().empty());
}

}  // namespace
}  // namespace hm::game
