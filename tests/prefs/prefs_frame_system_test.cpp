/*
 * Runs a world whose frame system commits a file-backed store, then opens a second store on the
 * same path to see what was saved. The first test covers a write before a step and one before
 * shutdown; the second covers a write made while the world tears down its objects.
 */
#include "platform/prefs/prefs_frame_system.h"

#include <gtest/gtest.h>

#include "platform/engine/world.h"
#include "platform/prefs/preference_store.h"
#include "test_support.h"

namespace hm::prefs {
namespace {

// Counts a kill when its object goes, as the game's enemies do.
struct KillCounter : engine::Component {
  void on_destroy() override {
    PreferenceStore::current().set_int("TotalKills", PreferenceStore::current().get_int("TotalKills") + 1);
  }
};

TEST(PrefsFrameSystem, CommitsEachFrameAtItsEndAndAtShutdown) {
  const testing::TempFolder folder;
  const auto path = folder.file("frames.sqlite");
  {
    PreferenceStore store(path);
    engine::World world;
    world.add_system<PrefsFrameSystem>(store);
    store.set_int("CurrentLevel", 3);
    world.step(1.0f / 60.0f);
    {
      // A second reader sees the frame's value as soon as the frame has ended.
      PreferenceStore reader(path);
      EXPECT_EQ(reader.get_int("CurrentLevel", 0), 3);
    }
    // No step follows this write, so the commit at a frame's end cannot have saved it.
    store.set_float("XpLevelMultiplyer", 2.1f);
    world.shutdown();
  }
  PreferenceStore reopened(path);
  EXPECT_EQ(reopened.get_int("CurrentLevel", 0), 3);
  EXPECT_EQ(reopened.get_float("XpLevelMultiplyer", 0.0f), 2.1f);
}

TEST(PrefsFrameSystem, WhatTheWorldsTeardownWritesIsSaved) {
  const testing::TempFolder folder;
  const auto path = folder.file("teardown.sqlite");
  {
    PreferenceStore store(path);
    // KillCounter writes through current(), so this store must stay installed until the shutdown
    // has destroyed the object.
    const CurrentStoreScope scope(store);
    engine::World world;
    world.add_system<PrefsFrameSystem>(store);
    world.create_object("zombie").add_component<KillCounter>();
    world.step(1.0f / 60.0f);
    world.shutdown();
  }
  PreferenceStore reopened(path);
  EXPECT_EQ(reopened.get_int("TotalKills", 0), 1);
}

}  // namespace
}  // namespace hm::prefs
