/*
 * Compares component searches, on one object and across a world, with lists worked out by hand.
 * The types are related by plain inheritance, by a second base class and by a template. World-wide
 * searches are repeated around activation, reparenting, cloning and destruction, and their
 * expected results stand in creation order.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/recorder.h"
#include "platform/engine/world.h"

// Component searches remember per concrete type whether it is the type asked for; these check that
// the remembered answers are the ones dynamic_cast gives, whatever order the types are met in.
namespace hm::engine {
namespace {

struct Weapon : Component {};
struct Rifle : Weapon {};
struct Crate : Component {};
// Not a Component itself, so finding it on a Door means casting across from the component to its
// other base.
struct Usable {
  virtual ~Usable() = default;
};
struct Door : Component, Usable {};
// Each N is a concrete type of its own, which gives a test as many kinds of Weapon as it needs.
template <int N>
struct Variant : Weapon {};

TEST(ComponentSearch, FindsTheFirstComponentOfTheTypeOrDerivedFromIt) {
  World world;
  GameObject& crate_only = world.create_object("crate only");
  crate_only.add_component<Crate>();
  GameObject& armed = world.create_object("armed");
  armed.add_component<Crate>();
  Rifle& rifle = armed.add_component<Rifle>();
  // Added after the rifle, so a search for Weapon returns the rifle: the order on the object
  // decides, not the closer match of type.
  Weapon& spare = armed.add_component<Weapon>();
  GameObject& plain = world.create_object("plain");
  Weapon& weapon = plain.add_component<Weapon>();
  GameObject& door = world.create_object("door");
  Door& hinge = door.add_component<Door>();

  // Asked twice, so the second answer comes from what the first remembered.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(crate_only.get_component<Weapon>(), nullptr);
    EXPECT_EQ(armed.get_component<Weapon>(), &rifle);
    EXPECT_EQ(armed.get_component<Rifle>(), &rifle);
    EXPECT_EQ(plain.get_component<Rifle>(), nullptr);
    EXPECT_EQ(plain.get_component<Weapon>(), &weapon);
    EXPECT_EQ(armed.get_components<Weapon>(), (std::vector<Weapon*>{&rifle, &spare}));
    // The cast yields the pointer to the Usable part of the door, and the search has to return
    // that same adjusted pointer.
    EXPECT_EQ(door.get_component<Usable>(), static_cast<Usable*>(&hinge));
    EXPECT_EQ(armed.get_component<Usable>(), nullptr);
    EXPECT_EQ(door.get_component<Component>(), &hinge);
  }
}

// The comma fold calls the lambda once per N from left to right, so out is filled in the order 0,
// 1, 2. The crate goes on first, which makes the search pass over a component that does not match.
template <int... N>
void add_variants(World& world, std::vector<std::pair<GameObject*, Weapon*>>& out,
                  std::integer_sequence<int, N...>) {
  (
      [&] {
        GameObject& object = world.create_object("variant " + std::to_string(N));
        object.add_component<Crate>();
        out.emplace_back(&object, &object.add_component<Variant<N>>());
      }(),
      ...);
}

TEST(ComponentSearch, StaysRightPastTheTypesItRemembers) {
  World world;
  std::vector<std::pair<GameObject*, Weapon*>> variants;
  // With Crate this makes 49 concrete types, each asked about as a Weapon and as a Rifle. The
  // second pass asks again about the earliest types after all the others have been met.
  add_variants(world, variants, std::make_integer_sequence<int, 48>{});
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& [object, variant] : variants) {
      EXPECT_EQ(object->get_component<Weapon>(), variant) << object->name();
      EXPECT_EQ(object->get_component<Rifle>(), nullptr) << object->name();
    }
  }
}

// World-wide searches keep their last answer per type; each change below must show in the next one.
TEST(ComponentSearch, WorldSearchesSeeEveryChangeOfActivityAndDestruction) {
  World world;
  GameObject& first = world.create_object("first");
  Weapon& a = first.add_component<Weapon>();
  GameObject& holder = world.create_object("holder");
  GameObject& second = world.create_object("second", &holder);
  Weapon& b = second.add_component<Weapon>();
  GameObject& doomed = world.create_object("doomed");
  auto found = [&world] { return world.find_all_of_type<Weapon>(); };
  using List = std::vector<Weapon*>;

  EXPECT_EQ(found(), (List{&a, &b}));
  holder.set_active(false);
  // The object of b is still active itself; its inactive parent is enough to hide it.
  EXPECT_EQ(found(), (List{&a}));
  EXPECT_EQ(world.find_first_of_type<Weapon>(), &a);
  holder.set_active(true);
  EXPECT_EQ(found(), (List{&a, &b}));
  Weapon& c = holder.add_component<Weapon>();
  // The holder is older than second, yet c comes last: the list follows the creation of the
  // components, not of their objects.
  EXPECT_EQ(found(), (List{&a, &b, &c}));
  world.destroy(doomed);
  second.transform().set_parent(&doomed);  // under an object waiting for destruction
  EXPECT_EQ(found(), (List{&a, &c}));
  world.destroy(a);
  world.step(1.0f / 60.0f);  // the end of the frame destroys what waits
  // The step removed a, and also doomed with second and b beneath it, so only c on the holder is
  // left.
  EXPECT_EQ(found(), (List{&c}));
  world.destroy_now(holder);
  EXPECT_EQ(found(), List{});
  EXPECT_EQ(world.find_first_of_type<Weapon>(), nullptr);
}

TEST(ComponentSearch, WorldSearchesSeeCopiesUnderInactiveParents) {
  testing::Recorder::register_type();
  World world;
  GameObject& source = world.create_object("source");
  testing::Recorder& original = source.add_component<testing::Recorder>();
  GameObject& shelf = world.create_object("shelf");
  shelf.set_active(false);
  using List = std::vector<testing::Recorder*>;
  EXPECT_EQ(world.find_all_of_type<testing::Recorder>(), List{&original});
  GameObject* shelved = world.clone(source, &shelf);
  ASSERT_NE(shelved, nullptr);
  // The copy exists but sits under the inactive shelf, so the list stays as it was. The next copy
  // has no parent and must appear.
  EXPECT_EQ(world.find_all_of_type<testing::Recorder>(), List{&original});
  GameObject* loose = world.clone(source);
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(world.find_all_of_type<testing::Recorder>(),
            (List{&original, loose->get_component<testing::Recorder>()}));
}

}  // namespace
}  // namespace hm::engine
