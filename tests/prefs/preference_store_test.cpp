// The store's map semantics, on the in-memory store: the same code serves the file-backed one.

#include "platform/prefs/preference_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>

namespace hm::prefs {
namespace {

// The one-argument getters fall back to 0 and 0.0f, the others to the value passed in. The last
// two checks also show that reading an absent key does not create it.
TEST(PreferenceStore, AnAbsentKeyReadsAsTheDefaultGiven) {
  PreferenceStore store;
  EXPECT_EQ(store.get_int("missing"), 0);
  EXPECT_EQ(store.get_int("missing", -1), -1);
  EXPECT_EQ(store.get_float("missing"), 0.0f);
  EXPECT_EQ(store.get_float("missing", 2.0f), 2.0f);
  EXPECT_FALSE(store.has_key("missing"));
  EXPECT_FALSE(store.type_of("missing").has_value());
}

// Reads see a write before any commit. The fallback of 7 differs from both stored values, so a
// read that missed the key could not pass.
TEST(PreferenceStore, AWrittenValueReadsBackAtOnce) {
  PreferenceStore store;
  store.set_int("Coins", 250);
  store.set_float("XpLevelMultiplyer", 2.1f);
  EXPECT_EQ(store.get_int("Coins", 7), 250);
  EXPECT_EQ(store.get_float("XpLevelMultiplyer", 7.0f), 2.1f);
  EXPECT_TRUE(store.has_key("Coins"));
  EXPECT_EQ(store.type_of("Coins"), PrefType::int32);
  EXPECT_EQ(store.type_of("XpLevelMultiplyer"), PrefType::float32);
  EXPECT_EQ(store.key_count(), 2u);
}

// There is no conversion between the types: 5 stored as an integer is not read as 5.0f. To the
// getter of the other type the key looks absent.
TEST(PreferenceStore, AKeyReadAsTheOtherTypeGivesTheDefault) {
  PreferenceStore store;
  store.set_int("an int", 5);
  store.set_float("a float", 5.0f);
  EXPECT_EQ(store.get_float("an int", -3.0f), -3.0f);
  EXPECT_EQ(store.get_int("a float", -3), -3);
}

// A key has one type at a time, so the float replaces the integer instead of standing beside it,
// and the key count stays at 1.
TEST(PreferenceStore, WritingTheOtherTypeChangesTheKeysType) {
  PreferenceStore store;
  store.set_int("key", 5);
  store.set_float("key", 1.5f);
  EXPECT_EQ(store.type_of("key"), PrefType::float32);
  EXPECT_EQ(store.get_float("key"), 1.5f);
  EXPECT_EQ(store.get_int("key", 9), 9);
  EXPECT_EQ(store.key_count(), 1u);
}

TEST(PreferenceStore, TheIntegersAreFull32BitValues) {
  const int cases[] = {0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  PreferenceStore store;
  for (const int value : cases) {
    store.set_int("value", value);
    // The fallback of 42 is not among the cases, so a lost value would show.
    EXPECT_EQ(store.get_int("value", 42), value);
  }
}

// Comparing as floats would not do here: a NaN never equals itself, and -0.0f equals 0.0f although
// the sign bit differs. Comparing the 32 bits checks the NaN's payload and the zero's sign as
// well.
TEST(PreferenceStore, FloatsAreKeptBitForBit) {
  const float cases[] = {0.0f,
                         -0.0f,
                         2.1f,
                         std::numeric_limits<float>::denorm_min(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::max(),
                         std::bit_cast<float>(0x7fc12345u)};  // a NaN with a payload
  PreferenceStore store;
  for (const float value : cases) {
    store.set_float("value", value);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.get_float("value")), std::bit_cast<std::uint32_t>(value));
  }
}

TEST(PreferenceStore, DeleteKeyRemovesOnlyThatKey) {
  PreferenceStore store;
  store.set_int("a", 1);
  store.set_int("b", 2);
  store.delete_key("a");
  // Deleting an absent key is allowed and leaves the other keys alone.
  store.delete_key("never there");
  EXPECT_FALSE(store.has_key("a"));
  EXPECT_EQ(store.get_int("a", -1), -1);
  EXPECT_EQ(store.get_int("b"), 2);
  EXPECT_EQ(store.key_count(), 1u);
}

// The commit settles the integer first, so the deletion concerns a key already committed. The
// later write must win over that pending deletion, and it may bring a new type.
TEST(PreferenceStore, ADeletedKeyCanBeWrittenAgainInTheSameFrame) {
  PreferenceStore store;
  store.set_int("a", 1);
  store.commit();
  store.delete_key("a");
  store.set_float("a", 3.0f);
  EXPECT_EQ(store.get_float("a"), 3.0f);
  EXPECT_EQ(store.key_count(), 1u);
}

TEST(PreferenceStore, DeleteAllLeavesNoKey) {
  PreferenceStore store;
  store.set_int("a", 1);
  store.set_float("b", 2.0f);
  store.delete_all();
  EXPECT_EQ(store.key_count(), 0u);
  EXPECT_FALSE(store.has_key("a"));
  EXPECT_EQ(store.get_float("b", -1.0f), -1.0f);
  // Clearing does not close the store to later writes, even before a commit.
  store.set_int("c", 3);
  EXPECT_EQ(store.get_int("c"), 3);
}

TEST(PreferenceStore, LookupsTakeAnyStringView) {
  PreferenceStore store;
  const std::string text = "Unlockchapter0 and more";
  // This view covers the first 14 characters of a longer text and has no terminator after them, so
  // the store must go by the view's length. The 13-character prefix below must not match.
  store.set_int(std::string_view(text).substr(0, 14), 1);
  EXPECT_EQ(store.get_int("Unlockchapter0"), 1);
  EXPECT_EQ(store.get_int(std::string("Unlockchapter0")), 1);
  EXPECT_FALSE(store.has_key("Unlockchapter"));
}

// Commit returns memory_only when there were changes and nothing_to_do when there were none.
// Either way nothing is pending afterwards, and the values stay readable.
TEST(PreferenceStore, AMemoryStoreSettlesItsChangesOnCommit) {
  PreferenceStore store;
  EXPECT_EQ(store.mode(), StoreMode::memory);
  EXPECT_EQ(store.commit(), CommitResult::nothing_to_do);
  store.set_int("a", 1);
  EXPECT_TRUE(store.has_pending_changes());
  EXPECT_EQ(store.commit(), CommitResult::memory_only);
  EXPECT_FALSE(store.has_pending_changes());
  EXPECT_EQ(store.commit(), CommitResult::nothing_to_do);
  EXPECT_EQ(store.get_int("a"), 1);
}

// Whether a write is a change is decided by the bits. Comparing float values would count the same
// NaN as a change each time, and would miss the step from 0.0f to -0.0f. Deleting an absent key is
// no change either.
TEST(PreferenceStore, WritingTheValueAKeyHoldsIsNoChange) {
  PreferenceStore store;
  store.set_int("a", 1);
  store.set_float("nan", std::nanf(""));
  store.commit();
  store.set_int("a", 1);
  store.set_float("nan", std::nanf(""));
  store.delete_key("absent");
  EXPECT_FALSE(store.has_pending_changes());
  store.set_float("zero", 0.0f);
  store.commit();
  store.set_float("zero", -0.0f);  // a different bit pattern
  EXPECT_TRUE(store.has_pending_changes());
}

// Of the first 2000 keys the 1000 even ones go, then 2000 more arrive: 1000 + 2000 = 3000. The
// keys checked are a deleted one, a survivor of the first batch and the last one added.
TEST(PreferenceStore, ManyKeysSurviveRehashing) {
  PreferenceStore store;
  for (int i = 0; i < 2000; ++i) store.set_int("key" + std::to_string(i), i);
  store.commit();
  for (int i = 0; i < 2000; i += 2) store.delete_key("key" + std::to_string(i));
  for (int i = 2000; i < 4000; ++i) store.set_int("key" + std::to_string(i), i);
  store.commit();
  EXPECT_EQ(store.key_count(), 3000u);
  EXPECT_FALSE(store.has_key("key0"));
  EXPECT_EQ(store.get_int("key1"), 1);
  EXPECT_EQ(store.get_int("key3999"), 3999);
}

// ---- The current store

TEST(CurrentPreferenceStore, WithNoneInstalledItIsAnInMemoryStore) {
  PreferenceStore& fallback = PreferenceStore::current();
  EXPECT_EQ(fallback.mode(), StoreMode::memory);
  // Equal addresses show that repeated calls give the same fallback object, not a new store each
  // time.
  EXPECT_EQ(&PreferenceStore::current(), &fallback);
}

// Scopes nest like a stack: each puts back the store that was current when it began. The stores
// are declared before the scopes and so outlive them.
TEST(CurrentPreferenceStore, AScopeInstallsAStoreAndRestoresThePreviousOne) {
  PreferenceStore& fallback = PreferenceStore::current();
  PreferenceStore outer;
  PreferenceStore inner;
  {
    CurrentStoreScope outer_scope(outer);
    EXPECT_EQ(&PreferenceStore::current(), &outer);
    {
      CurrentStoreScope inner_scope(inner);
      EXPECT_EQ(&PreferenceStore::current(), &inner);
    }
    EXPECT_EQ(&PreferenceStore::current(), &outer);
  }
  EXPECT_EQ(&PreferenceStore::current(), &fallback);
}

// No scope is used here, so nothing but the store's own destruction can undo the installation.
// Without that, current() would refer to a destroyed object.
TEST(CurrentPreferenceStore, AStoreDestroyedWhileInstalledUninstallsItself) {
  PreferenceStore& fallback = PreferenceStore::current();
  {
    PreferenceStore store;
    PreferenceStore::set_current(&store);
  }
  EXPECT_EQ(&PreferenceStore::current(), &fallback);
}

}  // namespace
}  // namespace hm::prefs
