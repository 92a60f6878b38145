#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/world.h"

// Component searches remember per concrete type whether it is the type asked for; these check that
// the remembered answers are the ones dynamic_cast gives, whatever order the types are met in.
namespace hm::engine {
namespace {

struct Weapon : Component {};
struct Rifle : Weapon {};
struct Crate : Component {};
struct Usable {
  virtual ~Usable() = default;
};
struct Door : Component, Usable {};
template <int N>
struct Variant : Weapon {};

TEST(ComponentSearch, FindsTheFirstComponentOfTheTypeOrDerivedFromIt) {
  World world;
  GameObject& crate_only = world.create_object("crate only");
  crate_only.add_component<Crate>();
  GameObject& armed = world.create_object("armed");
  armed.add_component<Crate>();
  Rifle& rifle = armed.add_component<Rifle>();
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
    EXPECT_EQ(door.get_component<Usable>(), static_cast<Usable*>(&hinge));
    EXPECT_EQ(armed.get_component<Usable>(), nullptr);
    EXPECT_EQ(door.get_component<Component>(), &hinge);
  }
}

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
  add_variants(world, variants, std::make_integer_sequence<int, 48>{});
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& [object, variant] : variants) {
      EXPECT_EQ(object->get_component<Weapon>(), variant) << object->name();
      EXPECT_EQ(object->get_component<Rifle>(), nullptr) << object->name();
    }
  }
}

}  // namespace
}  // namespace hm::engine
