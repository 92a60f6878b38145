/*
 * Loads fixture JSON files into a World and checks the object tree that comes out: field values,
 * references, templates, variants, clones and callbacks. A file goes in through the fixture's
 * load(), and LoaderProbe components found by object path then show what was read. References are
 * compared with objects looked up separately by path, so one that resolves to the wrong copy
 * fails. A template stays out of searches and callbacks until world.clone makes a live copy of it.
 */
#include <gtest/gtest.h>

#include "engine/scene_fixture.h"
#include "platform/engine/registry.h"
#include "platform/engine/template_library.h"
#include "support/require.h"

namespace hm::engine::test {
namespace {

using SceneLoading = SceneFixture;

TEST_F(SceneLoading, EveryFieldKindLoadsFromAFile) {
  ASSERT_TRUE(load("every_field.json"));
  GameObject* player = world.find("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->tag(), "Player");
  EXPECT_EQ(player->layer(), 8);
  EXPECT_EQ(player->transform().position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(player->transform().local_scale(), (Vec3{2, 2, 2}));
  // The angle is compared with a tolerance, unlike the position, because a rotation read back as
  // Euler angles picks up rounding.
  EXPECT_NEAR(player->transform().euler_angles().y, 90.0f, 1e-3f);

  const LoaderProbe* p = probe("Player");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->hp, 100);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_TRUE(p->armed);
  EXPECT_EQ(p->title, "Hero");
  EXPECT_EQ(p->offset, (Vec2{1, -1}));
  EXPECT_EQ(p->spot, (Vec3{4, 5, 6}));
  EXPECT_FLOAT_EQ(p->tint.g, 0.5f);
  EXPECT_FLOAT_EQ(p->tint.a, 1.0f);
  EXPECT_NEAR(p->facing.euler_angles().y, 180.0f, 1e-3f);
  EXPECT_EQ(p->mode, LoaderProbe::Mode::Finish);
  EXPECT_EQ(p->counts, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p->delays, (std::vector<float>{0.5f, 1.0f}));
  EXPECT_EQ(p->flags, (std::vector<bool>{true, false}));
  EXPECT_EQ(p->lines, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(p->points.size(), 2u);
  EXPECT_FLOAT_EQ(p->colours.at(0).a, 0.5f);
  EXPECT_EQ(p->modes, (std::vector<LoaderProbe::Mode>{LoaderProbe::Mode::Coin, LoaderProbe::Mode::Trigger}));

  GameObject* door = world.find("Player/Door");
  ASSERT_NE(door, nullptr);
  // The reference must lead to the very object that the path lookup finds, not to an equal copy of
  // it.
  EXPECT_EQ(p->target.get(), door);
  EXPECT_EQ(p->partner.get(), door->get_component<LoaderProbe>());
  EXPECT_FALSE(hm::test::require(p->partner.get()).enabled());
  // The order in the file is kept, and a list may point back at the probe's own object.
  EXPECT_EQ(p->targets, (std::vector<ObjectHandle>{door, player}));
  ASSERT_EQ(p->partners.size(), 1u);
  EXPECT_EQ(p->partners[0].get(), door->get_component<LoaderProbe>());

  ASSERT_TRUE(p->prefab);
  EXPECT_TRUE(p->prefab.get()->is_template());
  EXPECT_EQ(p->prefab.get()->name(), "Crate");
  ASSERT_EQ(p->prefabs.size(), 2u);
  EXPECT_EQ(p->prefabs[0], p->prefab) << "a template file is loaded once per World";
  // A prefab field can also name an object of the scene itself; here it is the door, not a
  // template file.
  EXPECT_EQ(p->prefabs[1].get(), door);

  ASSERT_TRUE(p->sound);
  EXPECT_EQ(p->sound->bytes, "shot");
  EXPECT_EQ(p->sound.path(), "sounds/shot.ogg");
  ASSERT_EQ(p->sounds.size(), 2u);
  EXPECT_EQ(p->sounds[1]->bytes, "hit");
  EXPECT_EQ(p->sounds[0].get(), p->sound.get()) << "an asset is loaded once";

  EXPECT_EQ(p->on_press.target().get(), door->get_component<LoaderProbe>());
  EXPECT_EQ(p->on_death.size(), 2u);
  // A valid file must load without a single log line, so a new warning in the loader fails this
  // test.
  EXPECT_TRUE(Log::captured().empty());
}

// Building and waking are two passes: the player's awake can read its partner's value of 5 only if
// the door's fields were filled in before any awake ran.
TEST_F(SceneLoading, TheWholeFileIsBuiltBeforeTheFirstCallback) {
  ASSERT_TRUE(load("every_field.json"));
  // The player wakes first in file order, and already sees the door's loaded hit points.
  EXPECT_EQ(probe("Player")->partner_hp_at_awake, 5);
}

TEST_F(SceneLoading, ATemplateMayHoldInstancesOfOtherTemplates) {
  ASSERT_TRUE(load("every_field.json"));
  // "Crate" is an instance of nested.json, whose root holds an instance of crate.json.
  GameObject* stack = world.find("Crate");
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->transform().position(), (Vec3{9, 0, 0}));
  GameObject* inner = world.find("Crate/Crate");
  GameObject* lid = world.find("Crate/Crate/Lid");
  ASSERT_NE(inner, nullptr);
  ASSERT_NE(lid, nullptr);
  // World position adds up through both levels: the stack stands at x = 9, and the lid ends 3
  // higher without losing that offset.
  EXPECT_EQ(lid->transform().position(), (Vec3{9, 3, 0}));
  EXPECT_EQ(stack->get_component<LoaderProbe>()->target.get(), inner);
  const LoaderProbe* crate = inner->get_component<LoaderProbe>();
  EXPECT_EQ(crate->hp, 3);
  EXPECT_EQ(crate->target.get(), lid) << "references inside each template follow every copy";
  EXPECT_EQ(crate->partner.get(), lid->get_component<LoaderProbe>());
  EXPECT_EQ(crate->on_press.target().get(), lid->get_component<LoaderProbe>());
  // The stored argument is a reference too, so it has to be remapped to this copy of the crate
  // just like the target above.
  EXPECT_EQ(hm::test::require(crate->on_press.argument().get_if<ObjectHandle>()), ObjectHandle(inner));
  EXPECT_FALSE(inner->is_template());
}

TEST_F(SceneLoading, AVariantOverridesAndAddsComponentsOnNamedChildrenOfItsBase) {
  // extended.json holds a variant of long_shelf.json, itself a variant of shelf.json.
  ASSERT_TRUE(load("extended.json"));
  GameObject* shelf = world.find("LongShelf");
  GameObject* board = world.find("LongShelf/Board");
  GameObject* nail = world.find("LongShelf/Board/Nail");
  GameObject* screw = world.find("LongShelf/Board/Screw");
  ASSERT_NE(shelf, nullptr);
  ASSERT_NE(board, nullptr);
  ASSERT_NE(nail, nullptr);
  ASSERT_NE(screw, nullptr);

  // What a probe should hold once the base, the first variant and the second have been applied in
  // that order.
  struct Expected {
    GameObject* object;
    int hp;
    const char* title;
    bool enabled;
  };
  const Expected expected[] = {
      {shelf, 10, "shelf", true},  // overridden field, the others kept
      {board, 0, "", true},        // added where the base had no probe
      {nail, 7, "bent", false},    // overridden by both variants, disabled by the first
      {screw, 3, "", true},        // a new object under a child of the base
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.object->name());
    // Counting the probes tells an override from an addition: a loader that appended a component
    // would still pass the value checks if the right one came first.
    ASSERT_EQ(e.object->get_components<LoaderProbe>().size(), 1u) << "an override adds no second probe";
    const LoaderProbe* probe = e.object->get_component<LoaderProbe>();
    EXPECT_EQ(probe->hp, e.hp);
    EXPECT_EQ(probe->title, e.title);
    EXPECT_EQ(probe->enabled(), e.enabled);
  }
  const LoaderProbe* added = board->get_component<LoaderProbe>();
  // The new component lives in the variant file but points at a nail that comes from the base, so
  // ids must resolve across the merged tree.
  EXPECT_EQ(added->target.get(), nail) << "references in an extension point into the copy";
  EXPECT_EQ(added->partner.get(), screw->get_component<LoaderProbe>());
  EXPECT_EQ(world.find("Picker")->get_component<LoaderProbe>()->target.get(), nail)
      << "a child's id is a reference for the rest of the file";
}

// A clone follows one rule: a reference to something inside the cloned tree moves to the matching
// copy, and a reference to anything else stays as it was.
TEST_F(SceneLoading, CloningRemapsReferencesInsideTheCloneAndKeepsThoseOutside) {
  ASSERT_TRUE(load("every_field.json"));
  LoaderProbe* p = probe("Player");
  GameObject* outside = &world.create_object("Outside");
  // Added after loading, this entry gives the list one target that is not part of the player's
  // tree.
  p->targets.push_back(outside);

  GameObject* copy = world.clone(*world.find("Player"), Vec3{0, 0, 50}, Quat::identity());
  ASSERT_NE(copy, nullptr);
  const LoaderProbe* c = copy->get_component<LoaderProbe>();
  GameObject* copy_door = copy->transform().find("Door");
  ASSERT_NE(copy_door, nullptr);
  EXPECT_EQ(c->target.get(), copy_door);
  EXPECT_EQ(c->partner.get(), copy_door->get_component<LoaderProbe>());
  // Traced entry by entry: the door becomes the copied door, the player becomes the copy, and the
  // outside object stays itself.
  EXPECT_EQ(c->targets, (std::vector<ObjectHandle>{copy_door, copy, outside}));
  EXPECT_EQ(c->on_press.target().get(), copy_door->get_component<LoaderProbe>());
  EXPECT_EQ(c->on_death[1].object().get(), copy_door);
  EXPECT_EQ(c->prefab, p->prefab) << "the template file is outside the clone";
  EXPECT_EQ(c->prefabs[1].get(), copy_door) << "an object of the clone used as a template follows it";
  EXPECT_EQ(c->sound.get(), p->sound.get());

  // Every field that holds no reference into the clone reads back the same from the copy.
  for (const char* name :
       {"hp", "speed", "armed", "title", "offset", "spot", "tint", "facing", "mode", "counts", "delays",
        "flags", "lines", "points", "colours", "modes", "prefab", "sound", "sounds"}) {
    // Fields are looked up by their registered name, so a renamed field stops the test here
    // instead of being skipped.
    const FieldInfo* field = p->type_info()->find_field(name);
    ASSERT_NE(field, nullptr) << name;
    // Both sides go through the field's own write operation, which lets one line compare values of
    // many different types.
    EXPECT_EQ(field->ops.write(*p), field->ops.write(*c)) << name;
  }
}

TEST_F(SceneLoading, TemplatesAreClonedIntoTheSceneWithTheirCallbacks) {
  std::string why;
  GameObject* root = TemplateLibrary::current().load("templates/crate.json", why);
  ASSERT_NE(root, nullptr) << why;
  EXPECT_EQ(world.find_first_of_type<LoaderProbe>(), nullptr) << "a template is never found";
  // The probe still reads -2 here because its awake has not run; the clone below, which is woken,
  // reads 1.
  EXPECT_EQ(root->get_component<LoaderProbe>()->partner_hp_at_awake, -2) << "nor called back";
  GameObject* copy = world.clone(*root, Vec3{1, 0, 0}, Quat::identity());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->get_component<LoaderProbe>()->partner_hp_at_awake, 1);
  // A second load of the same path must hand back the same root object, not build another.
  EXPECT_EQ(TemplateLibrary::current().load("templates/crate.json", why), root);
}

}  // namespace
}  // namespace hm::engine::test
