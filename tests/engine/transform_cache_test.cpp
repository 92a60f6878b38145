/*
 * Compares the world placements that transforms keep with values worked out anew by derive() from
 * local values alone. Tree builds a small hierarchy and reads it once, then each case makes one
 * write and checks which version numbers moved. A version must change for the written object and
 * its descendants and stay put elsewhere, so a missed update and a needless one both fail. The
 * later tests cover clones, including where they stand when their components wake.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"

namespace hm::engine {
namespace {

// World values worked out from local values alone, through the whole chain, as a kept value must read.
struct Fresh {
  Vec3 position;
  Quat rotation;
  Vec3 scale = Vec3::one();
};

// Walks up to the root and combines on the way back. The local position is scaled by the parent,
// then rotated, then added. For the arm in Tree, the root at (1, 2, 3) with scale 2 turns the
// local (0.5, 0, 0) into (2, 2, 3).
Fresh derive(const GameObject& object) {
  const GameObject* parent = object.transform().parent().get();
  const Transform& t = object.transform();
  // Without a parent, local values are world values, which ends the recursion.
  if (parent == nullptr) return {t.local_position(), t.local_rotation(), t.local_scale()};
  const Fresh up = derive(*parent);
  return {up.position + up.rotation * scale(up.scale, t.local_position()),
          (up.rotation * t.local_rotation()).normalized(), scale(up.scale, t.local_scale())};
}

// root > arm > hand, and a sibling of arm; every placement is read once so that all are kept.
struct Tree {
  Tree() {
    root.transform().set_position({1.0f, 2.0f, 3.0f});
    root.transform().set_local_scale({2.0f, 2.0f, 2.0f});
    arm.transform().set_parent(&root, false);
    arm.transform().set_local_position({0.5f, 0.0f, 0.0f});
    arm.transform().set_local_euler_angles({0.0f, 90.0f, 0.0f});
    hand.transform().set_parent(&arm, false);
    hand.transform().set_local_position({0.0f, 0.0f, 1.0f});
    sibling.transform().set_parent(&root, false);
    for (GameObject* o : all) read(*o);
  }
  // A copy's references would still point at the objects of the first tree's World, so copying is
  // ruled out.
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;
  static void read(const GameObject& o) {
    (void)o.transform().position();
    (void)o.transform().rotation();
    (void)o.transform().lossy_scale();
  }
  World world;
  GameObject& root = world.create_object("root");
  GameObject& arm = world.create_object("arm");
  GameObject& hand = world.create_object("hand");
  GameObject& sibling = world.create_object("sibling");
  GameObject& elsewhere = world.create_object("elsewhere");
  std::vector<GameObject*> all{&root, &arm, &hand, &sibling, &elsewhere};
};

TEST(TransformCache, AWriteChangesTheVersionsOfItsSubtreeOnlyAndKeptValuesEqualFreshOnes) {
  struct Case {
    std::string write;
    std::function<void(Tree&)> apply;
    // Names of the objects whose version must differ after the write; for the others it must stay
    // the same.
    std::vector<std::string> changed;
  };
  const std::vector<Case> cases = {
      {"root local position",
       [](Tree& f) {
         f.root.transform().set_local_position({4, 0, 0});
       },
       {"root", "arm", "hand", "sibling"}},
      {"root scale",
       [](Tree& f) {
         f.root.transform().set_local_scale({1, 3, 1});
       },
       {"root", "arm", "hand", "sibling"}},
      {"arm rotation",
       [](Tree& f) {
         f.arm.transform().rotate({0, 0, 30});
       },
       {"arm", "hand"}},
      {"arm world position",
       [](Tree& f) {
         f.arm.transform().set_position({0, 5, 0});
       },
       {"arm", "hand"}},
      {"hand look at",
       [](Tree& f) {
         f.hand.transform().look_at({9, 9, 9});
       },
       {"hand"}},
      {"hand re-parented, world kept",
       [](Tree& f) { f.hand.transform().set_parent(&f.sibling, true); },
       {"hand"}},
      {"arm re-parented, local kept",
       [](Tree& f) { f.arm.transform().set_parent(&f.elsewhere, false); },
       {"arm", "hand"}},
      {"elsewhere moved",
       [](Tree& f) {
         f.elsewhere.transform().translate({1, 1, 1});
       },
       {"elsewhere"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.write);
    // A new tree for every case keeps one write from affecting the next.
    Tree tree;
    std::vector<std::uint32_t> before;
    // Versions are taken in the order of tree.all, so index i below refers to the same object.
    // They are only tested for being different, never for a particular value.
    for (GameObject* o : tree.all) before.push_back(o->transform().world_version());
    c.apply(tree);
    for (std::size_t i = 0; i < tree.all.size(); ++i) {
      const GameObject& o = *tree.all[i];
      SCOPED_TRACE(o.name());
      const bool expect_changed = std::find(c.changed.begin(), c.changed.end(), o.name()) != c.changed.end();
      EXPECT_EQ(o.transform().world_version() != before[i], expect_changed);
      const Fresh fresh = derive(o);
      EXPECT_EQ(o.transform().position(), fresh.position);
      EXPECT_EQ(o.transform().rotation(), fresh.rotation);
      EXPECT_EQ(o.transform().lossy_scale(), fresh.scale);
    }
  }
}

TEST(TransformCache, ReadingTwiceKeepsTheVersionAndACloneReadsItsNewPlace) {
  Tree tree;
  GameObject& hand = tree.hand;
  const std::uint32_t version = hand.transform().world_version();
  // Reading must not count as a change, or whatever compares versions would see movement in an
  // object at rest.
  Tree::read(hand);
  EXPECT_EQ(hand.transform().world_version(), version);

  GameObject* copy = tree.world.clone(tree.root, {-3.0f, 0.0f, 0.0f}, Quat::identity());
  ASSERT_NE(copy, nullptr);
  GameObject* copied_hand = copy->transform().find("arm/hand");
  ASSERT_NE(copied_hand, nullptr);
  EXPECT_EQ(copied_hand->transform().position(), derive(*copied_hand).position);
  // The copied hand was read just before, so its kept position has to be dropped when its root
  // moves two levels above it.
  copy->transform().set_position({7.0f, 0.0f, 0.0f});
  EXPECT_EQ(copied_hand->transform().position(), derive(*copied_hand).position);
  EXPECT_EQ(hand.transform().world_version(), version);  // the original is untouched
}

// Where its object stood when it was created and when it was enabled.
class PlacementProbe : public Component {
 public:
  Vec3 at_awake;
  Vec3 at_enable;
  void awake() override { at_awake = transform().position(); }
  void on_enable() override { at_enable = transform().position(); }
};

TEST(TransformCache, ACloneIsPlacedBeforeItsComponentsWake) {
  Registry::instance().component<PlacementProbe>("PlacementProbe");
  World world;
  GameObject& prototype = world.create_template("prop");
  prototype.transform().set_position({1.0f, 0.0f, 0.0f});
  GameObject& part = world.create_object("part", &prototype);
  part.transform().set_local_position({0.0f, 2.0f, 0.0f});
  part.add_component<PlacementProbe>();
  // The prototype stands at x = 1 and the clone is asked for at x = 10. The part lies 2 above its
  // root, so (10, 2, 0) proves that the new place was set first; waking too early would have given
  // (1, 2, 0).
  GameObject* copy = world.clone(prototype, {10.0f, 0.0f, 0.0f}, Quat::identity());
  ASSERT_NE(copy, nullptr);
  const auto* probe = copy->transform().find("part")->get_component<PlacementProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->at_awake, (Vec3{10.0f, 2.0f, 0.0f}));
  EXPECT_EQ(probe->at_enable, (Vec3{10.0f, 2.0f, 0.0f}));
}

}  // namespace
}  // namespace hm::engine
