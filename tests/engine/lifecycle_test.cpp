/*
 * Builds small object trees, steps the world frame by frame and compares the callbacks that
 * Recorder components write to a journal with the exact order expected. The journal is static and
 * outlives a world, so SetUp empties it and tests clear it again before the part they measure.
 * Other tests look at handles, searches or transforms instead. Several small components destroy or
 * deactivate objects from inside a callback, which changes the world while it is walking its
 * objects.
 */
#include <gtest/gtest.h>

#include "engine/recorder.h"
#include "platform/engine/world.h"

namespace hm::engine {
namespace {

using testing::Recorder;
using Journal = std::vector<std::string>;

// Shorter than the 0.02 s physics step, so some frames hold a step and others do not. Tests that
// use this frame time compare frame_journal where callbacks are expected.
constexpr float kFrame = 1.0f / 60.0f;

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    Recorder::register_type();
    Recorder::journal().clear();
  }
  // The journal without physics-step entries, whose count depends on the frame time.
  static Journal frame_journal() {
    Journal out;
    for (const std::string& e : Recorder::journal()) {
      // Entries read label:callback, with nothing before the colon while the label is empty, so
      // this matches the steps of every recorder.
      if (e.find(":fixed") == std::string::npos) out.push_back(e);
    }
    return out;
  }
  // The label is set after add_component returns. To see it in the awake and enable entries, a
  // test adds the recorder inside a batch, to a template or to an inactive object, where those
  // callbacks are still to come.
  Recorder& add(GameObject& object, const std::string& label) {
    auto& r = object.add_component<Recorder>();
    r.label = label;
    return r;
  }
  World world;
};

TEST_F(Lifecycle, OneFrameRunsCallbacksInTheFixedOrder) {
  GameObject& a = world.create_object("a");
  Recorder::journal().clear();
  add(a, "a");
  world.step(0.02f);  // exactly one physics step
  const Journal expected = {":awake", ":enable", "a:start", "a:fixed", "a:update", "a:late"};
  // The label is set after add_component returns, so the creation callbacks carry no label.
  EXPECT_EQ(Recorder::journal(), expected);
}

TEST_F(Lifecycle, BatchBuildsEveryObjectBeforeAnyCallbackThenWakesObjectByObject) {
  // Until end_batch, objects and components exist but no callback runs, which leaves time to set
  // the labels.
  world.begin_batch();
  GameObject& a = world.create_object("a");
  GameObject& b = world.create_object("b");
  add(a, "a1");
  add(a, "a2");
  add(b, "b1");
  EXPECT_TRUE(Recorder::journal().empty());
  world.end_batch();
  // Each component gets awake and enable as a pair before the next one has its turn; it is not all
  // awakes first.
  const Journal expected = {"a1:awake", "a1:enable", "a2:awake", "a2:enable", "b1:awake", "b1:enable"};
  EXPECT_EQ(frame_journal(), expected);
}

TEST_F(Lifecycle, ObjectClonedDuringUpdateStartsOnTheNextFrameBeforeItsFirstUpdate) {
  struct Spawner : Component {
    const GameObject* prototype = nullptr;
    bool done = false;
    void update() override {
      // Limits the spawner to one clone. Without it the second frame would make another and add
      // its entries to the journal.
      if (done) return;
      done = true;
      World::current().clone(*prototype, Vec3{1, 2, 3}, Quat::identity());
    }
  };
  GameObject& prototype = world.create_template("proto");
  world.create_object("child", &prototype);
  // The template's own recorder runs no callbacks, so the entries below belong to the clone alone.
  add(prototype, "clone");
  GameObject& spawner = world.create_object("spawner");
  spawner.add_component<Spawner>().prototype = &prototype;

  world.step(kFrame);
  // The clone is awake and enabled within the frame that made it, but gets neither start, update
  // nor late update there.
  EXPECT_EQ(frame_journal(), (Journal{"clone:awake", "clone:enable"}));
  world.step(kFrame);
  // The journal was not cleared in between, so the two entries of the first frame lead the list.
  EXPECT_EQ(frame_journal(),
            (Journal{"clone:awake", "clone:enable", "clone:start", "clone:update", "clone:late"}));
}

TEST_F(Lifecycle, DeactivationDisablesTheSubtreeAndReactivationEnablesItWithoutANewStart) {
  GameObject& parent = world.create_object("parent");
  GameObject& child = world.create_object("child", &parent);
  add(parent, "p");
  add(child, "c");
  world.step(kFrame);
  Recorder::journal().clear();

  parent.set_active(false);
  // Only the state in the hierarchy follows the parent. The child's own flag stays set, which is
  // why activating the parent alone brings it back later.
  EXPECT_FALSE(child.active_in_hierarchy());
  EXPECT_TRUE(child.active_self());
  world.step(kFrame);
  EXPECT_EQ(frame_journal(), (Journal{"p:disable", "c:disable"}));

  Recorder::journal().clear();
  parent.set_active(true);
  world.step(kFrame);
  // There is no second start, and each phase covers both recorders before the next phase begins.
  EXPECT_EQ(frame_journal(), (Journal{"p:enable", "c:enable", "p:update", "c:update", "p:late", "c:late"}));
}

TEST_F(Lifecycle, ComponentOnAnInactiveObjectIsCreatedWhenTheObjectFirstBecomesActive) {
  GameObject& object = world.create_object("o");
  // Switched off before the recorder is added, so awake is held back and finds the label already
  // set.
  object.set_active(false);
  add(object, "r");
  world.step(kFrame);
  EXPECT_TRUE(Recorder::journal().empty());
  object.set_active(true);
  // No step lies between activation and this check: set_active runs both callbacks itself.
  EXPECT_EQ(frame_journal(), (Journal{"r:awake", "r:enable"}));
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndRunsDisableThenDestroyOverTheSubtree) {
  GameObject& parent = world.create_object("parent");
  GameObject& child = world.create_object("child", &parent);
  add(parent, "p");
  add(child, "c");
  world.step(kFrame);
  Recorder::journal().clear();
  const ObjectHandle parent_handle = parent.handle();
  const ObjectHandle child_handle = child.handle();

  struct Killer : Component {
    ObjectHandle victim;
    void update() override {
      // The victim is looked up through its handle on each update, because get returns null once
      // it has been destroyed.
      if (GameObject* v = victim.get()) World::current().destroy(*v);
    }
  };
  world.create_object("killer").add_component<Killer>().victim = parent_handle;
  world.step(kFrame);
  // Still there for the rest of the frame: its late update ran.
  EXPECT_EQ(frame_journal(), (Journal{"p:update", "c:update", "p:late", "c:late", "p:disable", "c:disable",
                                      "p:destroy", "c:destroy"}));
  // One request for the parent empties both handles by the end of the step.
  EXPECT_FALSE(parent_handle);
  EXPECT_FALSE(child_handle);
}

TEST_F(Lifecycle, DestroyAfterADelayCountsGameTime) {
  GameObject& object = world.create_object("o");
  const ObjectHandle handle = object.handle();
  world.destroy(object, 1.0f);
  world.clock().set_time_scale(0.5f);
  // One second of game time at half speed takes two real seconds, or 120 frames of 1/60 s. After
  // 119 the object must still be there, and the next frame destroys it.
  for (int i = 0; i < 119; ++i) world.step(kFrame);
  EXPECT_TRUE(handle);
  world.step(kFrame);
  EXPECT_FALSE(handle);
}

TEST_F(Lifecycle, HandlesReadEmptyOnceTheTargetIsDestroyedAndTheSlotIsReused) {
  GameObject& first = world.create_object("first");
  Recorder& recorder = add(first, "r");
  const ObjectHandle object_handle = first.handle();
  const Handle<Recorder> component_handle(&recorder);
  world.destroy_now(first);
  EXPECT_EQ(object_handle.get(), nullptr);
  EXPECT_EQ(component_handle.get(), nullptr);
  GameObject& second = world.create_object("second");
  add(second, "s");
  // Without reuse of the slot the two checks below would prove little: an old handle has to tell
  // the new object from its own target by the generation.
  EXPECT_EQ(second.slot().index, object_handle.id().index);  // same slot, new generation
  EXPECT_EQ(object_handle.get(), nullptr);
  EXPECT_EQ(component_handle.get(), nullptr);
}

TEST_F(Lifecycle, DisablingAComponentStopsItsFrameCallbacksOnly) {
  GameObject& object = world.create_object("o");
  Recorder& r = add(object, "r");
  world.step(kFrame);
  r.set_enabled(false);
  // Cleared after set_enabled, so an entry from disabling does not count; the check is about the
  // frame that follows.
  Recorder::journal().clear();
  world.step(kFrame);
  EXPECT_TRUE(Recorder::journal().empty());
  r.set_enabled(true);
  world.step(kFrame);
  // Enabling again brings neither a new awake nor a new start.
  EXPECT_EQ(frame_journal(), (Journal{"r:enable", "r:update", "r:late"}));
}

// A component whose enable or disable callback destroys its own object at once.
struct SelfDestroyer : Component {
  // Chooses the callback that destroys the object: on_enable when true, on_disable when false.
  bool on_enabling = false;
  void on_enable() override {
    if (on_enabling) world().destroy_now(game_object());
  }
  void on_disable() override {
    if (!on_enabling) world().destroy_now(game_object());
  }
};

TEST_F(Lifecycle, AnEnableOrDisableCallbackMayDestroyItsObjectAtOnce) {
  for (const bool on_enabling : {false, true}) {
    GameObject& object = world.create_object("o");
    auto& component = object.add_component<SelfDestroyer>();
    // Set only after the component was added, so the enable callback at creation still finds false
    // and leaves the object alone.
    component.on_enabling = on_enabling;
    const ObjectHandle handle(&object);
    world.step(kFrame);
    component.set_enabled(false);
    // When on_enabling is false the line above has already destroyed the object, so the component
    // may be touched again only in the other case.
    if (on_enabling) component.set_enabled(true);
    EXPECT_FALSE(handle) << (on_enabling ? "on_enable" : "on_disable");
    // A further frame, so that anything the world still held of the destroyed component would be
    // met.
    world.step(kFrame);
  }
}

// A component whose creation callback removes its object: destroyed at once or deactivated.
struct RemovedOnAwake : Component {
  // Static because awake may run inside add_component, before a caller could set a member of the
  // new component. Both values last between tests and are set anew for each case.
  static inline bool destroy = true;
  static inline int enables = 0;
  void awake() override {
    if (destroy) {
      world().destroy_now(game_object());
    } else {
      game_object().set_active(false);
    }
  }
  void on_enable() override { ++enables; }
};

TEST_F(Lifecycle, ACreationCallbackMayDestroyOrDeactivateItsObject) {
  for (const bool destroy : {true, false}) {
    RemovedOnAwake::destroy = destroy;
    RemovedOnAwake::enables = 0;
    GameObject& added = world.create_object("added");
    const ObjectHandle added_handle(&added);
    // The returned reference is not kept: when awake destroys the object, there is nothing left
    // for it to refer to.
    added.add_component<RemovedOnAwake>();
    world.begin_batch();
    GameObject& built = world.create_object("built");
    const ObjectHandle built_handle(&built);
    built.add_component<RemovedOnAwake>();
    // Stands behind the component that removes the object, so end_batch has to deal with an object
    // that goes away partway through its components.
    add(built, "after");
    world.end_batch();
    world.step(kFrame);
    EXPECT_EQ(RemovedOnAwake::enables, 0) << "no enable callback for an object that went away";
    // Destroying empties the handle, while deactivating leaves the object alive, so the handle is
    // expected to hold exactly when destroy is false.
    EXPECT_EQ(static_cast<bool>(added_handle), !destroy);
    EXPECT_EQ(static_cast<bool>(built_handle), !destroy);
  }
}

TEST_F(Lifecycle, SearchesSkipWhatWaitsForDestructionChildrenIncluded) {
  GameObject& parent = world.create_object("parent");
  GameObject& child = world.create_object("child");
  child.transform().set_parent(&parent);
  child.set_tag("Enemy");
  child.add_component<Recorder>();
  const ObjectHandle child_handle(&child);
  // Only the parent is named here; the tag and the recorder sit on the child, which is reached
  // through the hierarchy.
  world.destroy(parent);
  EXPECT_EQ(world.find_first_of_type<Recorder>(), nullptr);
  EXPECT_EQ(world.find_with_tag("Enemy"), nullptr);
  EXPECT_TRUE(child.is_being_destroyed());
  EXPECT_TRUE(child_handle) << "the object itself lives until the end of the frame";
  world.step(kFrame);
  EXPECT_FALSE(child_handle);
}

// A component whose destroy callback takes another object with it at once.
struct TakesAlong : Component {
  ObjectHandle other;
  void on_destroy() override {
    if (GameObject* o = other.get()) world().destroy_now(*o);
  }
};

TEST_F(Lifecycle, DestroyingSubtreesLeavesEveryoneElseFoundInCreationOrder) {
  std::vector<GameObject*> made;
  for (int i = 0; i < 6; ++i) {
    GameObject& o = world.create_object("o" + std::to_string(i));
    // o0, o2 and o4 are the enemies; the odd ones keep out of that list until they are tagged
    // again below.
    o.set_tag(i % 2 == 0 ? "Enemy" : "Untagged");
    add(o, o.name());
    made.push_back(&o);
  }
  // o1 carries o2; destroying it takes o4 along from its destroy callback.
  made[2]->transform().set_parent(made[1]);
  made[1]->add_component<TakesAlong>().other = made[4]->handle();
  // This removes o1, o2 beneath it and o4 through the callback. Their pointers in made must not be
  // used afterwards; o0, o3 and o5 remain.
  world.destroy_now(*made[1]);
  world.step(kFrame);

  std::vector<std::string> recorders;
  for (Recorder* r : world.find_all_of_type<Recorder>()) recorders.push_back(r->label);
  EXPECT_EQ(recorders, (std::vector<std::string>{"o0", "o3", "o5"}));
  std::vector<std::string> enemies;
  for (GameObject* o : world.find_all_with_tag("Enemy")) enemies.push_back(o->name());
  EXPECT_EQ(enemies, (std::vector<std::string>{"o0"}));
  EXPECT_EQ(world.find_first_of_type<TakesAlong>(), nullptr);
  // A re-tagged survivor still takes its place by creation order.
  made[5]->set_tag("Enemy");
  // Tagged after o5, yet expected before it.
  made[3]->set_tag("Enemy");
  enemies.clear();
  for (GameObject* o : world.find_all_with_tag("Enemy")) enemies.push_back(o->name());
  EXPECT_EQ(enemies, (std::vector<std::string>{"o0", "o3", "o5"}));
}

TEST_F(Lifecycle, CloneRemapsReferencesInsideTheCopyAndKeepsThoseOutside) {
  GameObject& outside = world.create_object("outside");
  GameObject& prototype = world.create_template("enemy");
  GameObject& head = world.create_object("head", &prototype);
  Recorder& body = add(prototype, "body");
  Recorder& head_recorder = add(head, "head");
  // The body refers to the head twice, by object and by component, both inside the template. The
  // head refers to an object outside it.
  body.target = head.handle();
  body.peer = Handle<Recorder>(&head_recorder);
  head_recorder.target = outside.handle();

  GameObject* copy = world.clone(prototype, Vec3{5, 0, 0}, Quat::identity());
  ASSERT_NE(copy, nullptr);
  auto* copied_body = copy->get_component<Recorder>();
  GameObject* copied_head = copy->transform().find("head");
  ASSERT_NE(copied_body, nullptr);
  ASSERT_NE(copied_head, nullptr);
  EXPECT_EQ(copied_body->label, "body");
  // Pointing at the template's own head here would tie the copy to its prototype.
  EXPECT_EQ(copied_body->target.get(), copied_head);
  EXPECT_EQ(copied_body->peer.get(), copied_head->get_component<Recorder>());
  EXPECT_EQ(copied_head->get_component<Recorder>()->target.get(), &outside);
  EXPECT_EQ(copy->transform().position(), (Vec3{5, 0, 0}));
  // Templates are never found; the clone is.
  EXPECT_EQ(world.find_all_of_type<Recorder>().size(), 2u);
}

TEST_F(Lifecycle, ClonesAreFoundByTheirTagsInCreationOrderAndLeaveTheTagsWhenDestroyed) {
  GameObject& before = world.create_object("before");
  before.set_tag("Enemy");
  GameObject& pack = world.create_template("pack");
  world.create_object("leader", &pack).set_tag("Enemy");
  world.create_object("follower", &pack).set_tag("Enemy");
  GameObject* first = world.clone(pack);
  GameObject& between = world.create_object("between");
  between.set_tag("Enemy");
  GameObject* second = world.clone(pack);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The root of a clone carries no enemy tag; its two children do, in the order they were added to
  // the template.
  const auto members = [](GameObject* root) {
    return std::vector<GameObject*>{root->transform().child(0), root->transform().child(1)};
  };
  std::vector<GameObject*> expected = {&before,  members(first)[0],  members(first)[1],
                                       &between, members(second)[0], members(second)[1]};
  EXPECT_EQ(world.find_all_with_tag("Enemy"), expected);

  world.destroy_now(*first);
  // Rebuilt without the members of the first clone, which went away with their root.
  expected = {&before, &between, members(second)[0], members(second)[1]};
  EXPECT_EQ(world.find_all_with_tag("Enemy"), expected);
  // Only the second clone's root is left here: the first one is destroyed, and the template itself
  // is not found.
  EXPECT_EQ(world.find_all_with_tag("Untagged"), (std::vector<GameObject*>{second}));
}

TEST_F(Lifecycle, ReparentingKeepsOrDropsTheWorldPlacement) {
  GameObject& parent = world.create_object("parent");
  parent.transform().set_position({10, 0, 0});
  parent.transform().set_rotation(Quat::euler(0, 90, 0));
  GameObject& kept = world.create_object("kept");
  kept.transform().set_position({1, 2, 3});
  // With true, the world position (1, 2, 3) stays and the local placement is worked out anew
  // against the moved and turned parent.
  kept.transform().set_parent(&parent, true);
  EXPECT_NEAR(kept.transform().position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(kept.transform().position().y, 2.0f, 1e-4f);
  EXPECT_NEAR(kept.transform().position().z, 3.0f, 1e-4f);

  GameObject& local = world.create_object("local");
  local.transform().set_position({0, 0, 1});
  // With false, (0, 0, 1) is kept as the local position. The turn makes it one unit along +X, so
  // with the parent at x = 10 the object ends up at x = 11, z = 0.
  local.transform().set_parent(&parent, false);
  // Local (0, 0, 1) under a parent turned 90 degrees about Y points along +X.
  EXPECT_NEAR(local.transform().position().x, 11.0f, 1e-4f);
  EXPECT_NEAR(local.transform().position().z, 0.0f, 1e-4f);
  EXPECT_FALSE(parent.transform().set_parent(&local));  // would make a cycle
}

TEST_F(Lifecycle, SurvivorsOutliveASceneLoadAndOthersAreDestroyed) {
  // Knows a single scene, in any letter case. For other names it returns an empty string, and
  // load_scene then answers false.
  struct Provider : SceneProvider {
    std::string canonical_name(std::string_view name) const override {
      std::string lower(name);
      // The cast to unsigned char is needed because tolower is undefined for negative values,
      // which a plain char can have.
      for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      return lower == "gameplay" ? "GamePlay" : "";
    }
    bool build(World& w, const std::string&) override {
      w.create_object("built");
      return true;
    }
  } provider;
  world.set_scene_provider(&provider);
  GameObject& keeper = world.create_object("keeper");
  world.keep_across_scene_loads(keeper);
  const ObjectHandle gone = world.create_object("gone").handle();

  EXPECT_FALSE(world.load_scene("Nowhere"));
  world.step(kFrame);
  // A frame has passed since the refused request, so it left no scene change waiting.
  EXPECT_TRUE(gone);

  EXPECT_TRUE(world.load_scene("gameplay"));
  EXPECT_TRUE(gone);  // not before the end of the frame
  world.step(kFrame);
  EXPECT_FALSE(gone);
  EXPECT_TRUE(keeper.handle());
  // The same step that cleared the old objects also built the new scene.
  EXPECT_NE(world.find("built"), nullptr);
  // The provider's spelling is kept, not the "gameplay" that was asked for.
  EXPECT_EQ(world.active_scene_name(), "GamePlay");
}

// Handles are weak across Worlds too: slots of a later World start where no earlier handle points.
TEST(HandlesAcrossWorlds, AHandleKeptPastItsWorldNeverResolvesInALaterOne) {
  Recorder::register_type();
  ObjectHandle kept_object;
  Handle<Recorder> kept_component;
  {
    World first;
    GameObject& object = first.create_object("First");
    // Both handles are declared outside this block and outlive the world they point into.
    kept_object = object.handle();
    kept_component = &object.add_component<Recorder>();
  }
  World second;
  GameObject& same_slot = second.create_object("Second");  // the first object slot once more
  same_slot.add_component<Recorder>();
  // The index alone would lead this handle to the new object, so more than the index has to differ
  // between worlds.
  EXPECT_EQ(kept_object.get(), nullptr);
  EXPECT_EQ(kept_component.get(), nullptr);
  EXPECT_FALSE(kept_object);
}

}  // namespace
}  // namespace hm::engine
