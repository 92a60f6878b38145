// The pickup spawner: clones of randomly drawn (or given) templates at one point, pushed upwards on
// request, and bad lists that place nothing instead of reading past their end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inventory/InstantiatingObjects.h"
#include "inventory/inventory_types.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"

namespace hm::game {
namespace {

using engine::GameObject;
using engine::Vec3;

// Holds a world with physics, a seeded generator and one spawner whose lists start out empty. Each
// test fills the lists it needs, calls the spawner directly, and looks at the live objects or the
// captured log.
class PickupSpawner : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr Vec3 kDropPoint{3.0f, 2.0f, -4.0f};

  PickupSpawner() {
    physics::register_physics_types(engine::Registry::instance());
    register_inventory_types(engine::Registry::instance());
    engine::Log::set_stderr_enabled(false);
    // Log checks search the whole capture, so messages from an earlier test must go first.
    engine::Log::clear_capture();
    world.add_system<physics::PhysicsSystem>();
    // A fixed seed makes each run draw the same templates.
    world.random().set_seed(7);
    spawner = &world.create_object("Spawner").add_component<InstantiatingObjects>();
  }

  // A pickup template, turned so that a clone's identity rotation shows, with a body that gravity
  // leaves alone, so a push is all that moves it.
  engine::TemplateRef pickup(const std::string& name, bool with_body = true) {
    GameObject& source = world.create_template(name);
    source.transform().set_euler_angles({0.0f, 90.0f, 0.0f});
    if (with_body) source.add_component<physics::Rigidbody>().use_gravity = false;
    return engine::TemplateRef(&source);
  }

  // Live objects named `name`, in creation order.
  std::vector<GameObject*> placed(const std::string& name) const {
    std::vector<GameObject*> out;
    // The world's list holds templates as well, and a clone has its template's name, so the name
    // alone would count the source too.
    for (GameObject* o : world.all_objects()) {
      if (!o->is_template() && o->name() == name) out.push_back(o);
    }
    return out;
  }
  // Names every live object but the spawner itself, in the order of the world's list. Tests
  // compare the whole sequence, so one extra, missing or misplaced pickup fails them.
  std::vector<std::string> placed_names() const {
    std::vector<std::string> out;
    for (GameObject* o : world.all_objects()) {
      if (!o->is_template() && o != &spawner->game_object()) out.push_back(o->name());
    }
    return out;
  }

  engine::World world;
  InstantiatingObjects* spawner = nullptr;
};

TEST_F(PickupSpawner, ThreeOfAOneTemplateListAreThreeClonesAtTheSamePointUnturned) {
  spawner->Food = {pickup("Apple")};
  spawner->InstantiateFood(3, kDropPoint, false);

  const std::vector<GameObject*> apples = placed("Apple");
  ASSERT_EQ(apples.size(), 3u);
  for (const GameObject* apple : apples) {
    EXPECT_EQ(apple->transform().position(), kDropPoint);
    // The template is turned by 90 degrees about y, so a copied rotation would read 90 here
    // instead of 0.
    EXPECT_NEAR(apple->transform().euler_angles().y, 0.0f, 1e-4f) << "identity rotation, not the template's";
    EXPECT_EQ(apple->transform().parent(), engine::ObjectHandle()) << "independent scene objects";
  }
}

TEST_F(PickupSpawner, EachPickupDrawsItsTemplateFromTheEngineGenerator) {
  spawner->Money = {pickup("Coin"), pickup("Purse"), pickup("Bar")};
  const std::vector<std::string> names = {"Coin", "Purse", "Bar"};
  // This is a copy, so drawing from it leaves the world's generator where it was. It must be taken
  // before the spawner runs, because both have to start from the same state.
  engine::Random expected = world.random();
  std::vector<std::string> predicted;
  // One draw of 0, 1 or 2 is expected for each pickup, in order. An additional draw inside the
  // spawner would shift all later names and break the comparison.
  for (int i = 0; i < 12; ++i) predicted.push_back(names[static_cast<std::size_t>(expected.range(0, 3))]);

  spawner->InstantiateMoney(12, kDropPoint, false);
  EXPECT_EQ(placed_names(), predicted);
}

TEST_F(PickupSpawner, NothingIsPlacedOrDrawnForACountOfZeroOrLess) {
  spawner->consumeAble = {pickup("Bandage")};
  // Keeps the generator's state from before the calls. If the spawner drew even once, the world's
  // next value would no longer match the next value of this state.
  const engine::Random before = world.random();
  spawner->InstantiateConsumeAble(0, kDropPoint, true);
  spawner->InstantiateConsumeAble(-2, kDropPoint, true);
  EXPECT_TRUE(placed("Bandage").empty());
  // Drawing changes a generator, so the constant snapshot is copied before a value is taken from
  // it.
  engine::Random untouched = before;
  EXPECT_EQ(world.random().value(), untouched.value()) << "no random number was drawn";
}

TEST_F(PickupSpawner, OnlyAskedForPickupsArePushedStraightUpByTheSpawnersForce) {
  spawner->freeAmo = {pickup("Shells")};
  // The two calls differ only in the push flag. Creation order then makes shells[0] the resting
  // one and shells[1] the pushed one.
  spawner->InstantiateFreeAmo(1, kDropPoint, false);
  spawner->InstantiateFreeAmo(1, kDropPoint, true);
  const std::vector<GameObject*> shells = placed("Shells");
  ASSERT_EQ(shells.size(), 2u);
  world.step(0.02f);  // one physics step of 0.02 s: a 2 N push on 1 kg gains 0.04 units/s

  const Vec3 resting = shells[0]->get_component<physics::Rigidbody>()->velocity();
  const Vec3 pushed = shells[1]->get_component<physics::Rigidbody>()->velocity();
  EXPECT_EQ(resting, Vec3::zero());
  EXPECT_NEAR(pushed.x, 0.0f, 1e-6f);
  // The 2.0f is the force the spawner has by default, as the test sets none. Over 0.02 s on a mass
  // of 1 it gives 0.04 units per second, and changing that default means changing this line.
  EXPECT_NEAR(pushed.y, 2.0f * 0.02f, 1e-5f);
  EXPECT_NEAR(pushed.z, 0.0f, 1e-6f);
}

TEST_F(PickupSpawner, AGivenDrinkIsPlacedEveryTimeWithoutADraw) {
  spawner->thirstItems = {pickup("Water"), pickup("Soda"), pickup("Juice")};
  const engine::Random before = world.random();
  // Two copies of entry 1 are asked for. Soda is neither first nor last in its list, so taking the
  // wrong end would show.
  spawner->InstantiateThirstItems(2, kDropPoint, true, 1);
  EXPECT_EQ(placed_names(), (std::vector<std::string>{"Soda", "Soda"}));
  engine::Random untouched = before;
  EXPECT_EQ(world.random().value(), untouched.value());
}

// Each list gets a template with a name of its own, so a method that reads another category's list
// puts a wrong name in the sequence.
TEST_F(PickupSpawner, EveryCategoryPlacesFromItsOwnList) {
  spawner->paidWeapons = {pickup("Rifle")};
  spawner->freeWeapons = {pickup("Pistol")};
  spawner->freeAmo = {pickup("Shells")};
  spawner->PaidAmo = {pickup("Rounds")};
  spawner->consumeAble = {pickup("Bandage")};
  spawner->thirstItems = {pickup("Water")};
  spawner->Food = {pickup("Apple")};
  spawner->Money = {pickup("Coin")};
  spawner->Gernades = {pickup("Grenade")};
  spawner->InstantiatePaidWeapon(1, kDropPoint, false);
  spawner->InstantiateFreeWeapon(1, kDropPoint, false);
  spawner->InstantiatePaidAmo(1, kDropPoint, false);
  spawner->InstantiateFreeAmo(1, kDropPoint, false);
  spawner->InstantiateConsumeAble(1, kDropPoint, false);
  spawner->InstantiateThirstItemsRandom(1, kDropPoint, false);
  spawner->InstantiateFood(1, kDropPoint, false);
  spawner->InstantiateMoney(1, kDropPoint, false);
  spawner->InstantiateGernades(1, kDropPoint, false);
  // The order follows the calls above, not the order in which the lists were filled: paid
  // ammunition is placed before free.
  EXPECT_EQ(placed_names(), (std::vector<std::string>{"Rifle", "Pistol", "Rounds", "Shells", "Bandage",
                                                      "Water", "Apple", "Coin", "Grenade"}));
}

TEST_F(PickupSpawner, ListsThatCannotServeTheRequestPlaceNothingAndSaySo) {
  spawner->thirstItems = {pickup("Water")};
  // A list with one entry that names no template is a different failure from an empty list, and it
  // has its own message.
  spawner->Food = {engine::TemplateRef()};

  // Money was never filled, so this is the empty-list case.
  spawner->InstantiateMoney(2, kDropPoint, false);
  // With one drink in the list, index 1 is the first one past the end and -1 lies before the
  // start. Neither may be wrapped or clamped to the entry that does exist.
  spawner->InstantiateThirstItems(1, kDropPoint, false, 1);
  spawner->InstantiateThirstItems(1, kDropPoint, false, -1);
  spawner->InstantiateFood(1, kDropPoint, false);

  EXPECT_TRUE(placed_names().empty());
  EXPECT_TRUE(engine::Log::contains("InstantiatingObjects: the list Money is empty; no pickup is placed"));
  EXPECT_TRUE(engine::Log::contains(
      "InstantiatingObjects: drink 1 is not in thirstItems (1 entries); no pickup is placed"));
  EXPECT_TRUE(engine::Log::contains(
      "InstantiatingObjects: drink -1 is not in thirstItems (1 entries); no pickup is placed"));
  EXPECT_TRUE(
      engine::Log::contains("InstantiatingObjects: an entry of Food names no template; no pickup is placed"));
}

TEST_F(PickupSpawner, APickupWithoutABodyIsPlacedUnpushed) {
  spawner->Food = {pickup("Bread", false)};
  // A push is asked for, but there is no body to take it. The pickup must still be placed, and the
  // log names it.
  spawner->InstantiateFood(1, kDropPoint, true);
  EXPECT_EQ(placed("Bread").size(), 1u);
  EXPECT_TRUE(engine::Log::contains("InstantiatingObjects: the pickup \"Bread\" has no rigid body to push"));
}

}  // namespace
}  // namespace hm::game
