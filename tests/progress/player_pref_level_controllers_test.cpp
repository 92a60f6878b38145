// PlayerPrefLevelControllers: the edge cases that matter, on a fresh in-memory store.

#include "progress/player_pref_level_controllers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "platform/prefs/preference_store.h"
#include "progress/constants.h"
#include "progress/pref_keys.h"

namespace hm::game {
namespace {

using P = PlayerPrefLevelControllers;
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// Lets the tests compare floats exactly. A tolerance would hide a difference in the last bit,
// which the experience rules are tested for.
std::uint32_t bits(float value) {
  return std::bit_cast<std::uint32_t>(value);
}

class PlayerPrefLevelControllersTest : public ::testing::Test {
 protected:
  prefs::PreferenceStore store_;
  // Declared after store_, so it installs a store that is already built and is destroyed first,
  // putting the previous store back while store_ still exists. Each test gets a new fixture and so
  // an empty store.
  prefs::CurrentStoreScope scope_{store_};
};

struct IntDefault {
  const char* name;
  std::function<int()> get;
  int expected;
};

// The getters are kept as callables so that the same list can be checked on an empty store and
// again after a clear.
std::vector<IntDefault> int_defaults() {
  return {
      {"GetCurrentLevel", P::GetCurrentLevel, 0},
      {"GetLastLevel", P::GetLastLevel, -1},
      {"GetMaximumLevelCompleted", P::GetMaximumLevelCompleted, 0},
      {"GetCoinsCount", P::GetCoinsCount, 0},
      {"GetCurrentXp", P::GetCurrentXp, 1},
      {"GetCurrentXpLevel", P::GetCurrentXpLevel, 1},
      {"GetXpValueLastTime", P::GetXpValueLastTime, 50},
      {"GetXpShortTermCurrentValue", P::GetXpShortTermCurrentValue, 50},
      {"GetXpShortTermMaxValue", P::GetXpShortTermMaxValue, 100},
      {"GetTotalKills", P::GetTotalKills, 0},
      {"GetHeadShots", P::GetHeadShots, 0},
      {"GetHeadShotsStoryMode", P::GetHeadShotsStoryMode, 0},
      {"GetTotalKillsStoryMode", P::GetTotalKillsStoryMode, 0},
  };
}

void expect_every_default() {
  for (const IntDefault& d : int_defaults()) EXPECT_EQ(d.get(), d.expected) << d.name;
  EXPECT_EQ(bits(P::GetXpMultiplyer()), bits(2.0f));
  // Progress is XP divided by multiplier times last value; with the defaults that is 1 / (2.0 x
  // 50).
  EXPECT_EQ(bits(P::GetXpValueToAssign()), bits(1.0f / 100.0f));  // 0.01 in single precision
}

TEST_F(PlayerPrefLevelControllersTest, AnEmptyStoreGivesEveryDefault) {
  expect_every_default();
  EXPECT_EQ(store_.key_count(), 0u);  // reads write nothing
}

// Reads the raw keys instead of only the matching getters: a setter and getter that shared a wrong
// key would agree with each other and still miss the saved value.
TEST_F(PlayerPrefLevelControllersTest, GettersAndSettersUseTheSchemaKeys) {
  P::SetCurrentLevel(4);
  P::SetMaximumLevelCompleted(3);
  P::SetHeadShots(7);
  P::SetHeadShotsStoryMode(8);
  P::SetCurrentXp(12);
  P::SetXpShortTermCurrentValue(60);
  P::SetXpShortTermMaxValue(120);
  P::SetXpMultiplyer(3.5f);
  EXPECT_EQ(store_.get_int("CurrentLevel"), 4);
  EXPECT_EQ(store_.get_int("MaximumLevelCompleted"), 3);
  EXPECT_EQ(store_.get_int("HeadShots"), 7);
  EXPECT_EQ(store_.get_int("HeadShotsStoryMode"), 8);
  EXPECT_EQ(store_.get_int("XP"), 12);
  EXPECT_EQ(store_.get_int("XpS_T_C_Value"), 60);
  EXPECT_EQ(store_.get_int("XpS_T_M_Value"), 120);
  EXPECT_EQ(store_.get_float("XpLevelMultiplyer"), 3.5f);
  EXPECT_EQ(P::GetXpShortTermCurrentValue(), 60);
  EXPECT_EQ(P::GetXpShortTermMaxValue(), 120);
}

// ---- Level

TEST_F(PlayerPrefLevelControllersTest, IncreaseLevelOnAnEmptyStoreMovesTheThreeKeysFromTheirDefaults) {
  // From the defaults 0, -1 and 0 the three keys become 1, 0 and 1. The fallback of 99 proves that
  // each was written, since a missing LastLevel, for example, would otherwise read as the expected
  // 0.
  P::IncreaseLevel();
  EXPECT_EQ(store_.get_int("CurrentLevel", 99), 1);
  EXPECT_EQ(store_.get_int("LastLevel", 99), 0);
  EXPECT_EQ(store_.get_int("MaximumLevelCompleted", 99), 1);
}

// The start values do not fit together on purpose. LastLevel goes from 3 to 5 and is not copied
// from the current level, and the maximum goes from 40 to 42 although the current level is far
// below it.
TEST_F(PlayerPrefLevelControllersTest, IncreaseLevelRaisesEachKeyByOneWithoutComparingThem) {
  P::SetCurrentLevel(12);
  P::SetLastLevel(3);
  P::SetMaximumLevelCompleted(40);
  P::IncreaseLevel();
  P::IncreaseLevel();
  EXPECT_EQ(P::GetCurrentLevel(), 14);
  EXPECT_EQ(P::GetLastLevel(), 5);
  EXPECT_EQ(P::GetMaximumLevelCompleted(), 42);
}

// ---- Coins

TEST_F(PlayerPrefLevelControllersTest, ACostAboveTheBalanceIsRefusedAndWritesNothing) {
  EXPECT_FALSE(P::DecreaseCoinsCount(1));
  // A refusal does not even store the default balance, so the key stays absent.
  EXPECT_FALSE(store_.has_key("Coins"));
  P::SetCoinsCount(30);
  EXPECT_FALSE(P::DecreaseCoinsCount(31));
  EXPECT_EQ(P::GetCoinsCount(), 30);
}

// The balance only has to cover the cost, not exceed it: 30 - 30 leaves 0.
TEST_F(PlayerPrefLevelControllersTest, ACostEqualToTheBalanceSucceedsAndLeavesZero) {
  P::SetCoinsCount(30);
  EXPECT_TRUE(P::DecreaseCoinsCount(30));
  EXPECT_EQ(P::GetCoinsCount(), 0);
}

TEST_F(PlayerPrefLevelControllersTest, CoinsAddAndPay) {
  P::IncreaseCoinsCount(100);
  P::IncreaseCoinsCount(50);
  EXPECT_TRUE(P::DecreaseCoinsCount(20));
  EXPECT_EQ(P::GetCoinsCount(), 130);
}

TEST_F(PlayerPrefLevelControllersTest, IncreaseTotalKillsAddsOne) {
  P::IncreaseTotalKills();
  P::IncreaseTotalKills();
  EXPECT_EQ(P::GetTotalKills(), 2);
  P::SetTotalKillsStoryMode(5);
  EXPECT_EQ(P::GetTotalKillsStoryMode(), 5);
}

// ---- Experience

TEST_F(PlayerPrefLevelControllersTest, TheWorkedExampleHoldsToTheLastBit) {
  // 1. XP 1 + 99 = 100 reaches T = 2.0 x 50 = 100: one level up.
  P::IncreaseCurrentXp(99);
  EXPECT_EQ(P::GetCurrentXp(), 100);
  EXPECT_EQ(P::GetCurrentXpLevel(), 2);
  EXPECT_EQ(bits(P::GetXpMultiplyer()), 0x40066666u);  // 2.0f + 0.1f == 2.1f
  // Gaining the level also stored the current XP as the new base for the next threshold.
  EXPECT_EQ(P::GetXpValueLastTime(), 100);
  // 2. The next threshold is 2.1f x 100 = 209.999985f; progress 100 / 209.999985f.
  EXPECT_EQ(bits(P::GetXpMultiplyer() * 100.0f), 0x4351ffffu);
  EXPECT_EQ(bits(P::GetXpValueToAssign()), 0x3ef3cf3eu);  // 0.476190507f
  EXPECT_FALSE(P::CheckAndIncreaseXPCurrentLevel());
  // 3. +1000: XP 1100 passes; exactly one level.
  P::IncreaseCurrentXp(1000);
  EXPECT_EQ(P::GetCurrentXp(), 1100);
  EXPECT_EQ(P::GetCurrentXpLevel(), 3);
  EXPECT_EQ(bits(P::GetXpMultiplyer()), 0x400cccccu);  // 2.1f + 0.1f: one ulp below 2.2f
  EXPECT_NE(bits(P::GetXpMultiplyer()), bits(2.2f));
  // The base jumps to the XP held, 1100, and not to the threshold of about 210 that was passed.
  // Progress therefore restarts at about 1100 / 2420, or 0.45.
  EXPECT_EQ(P::GetXpValueLastTime(), 1100);
  EXPECT_EQ(bits(P::GetXpValueToAssign()), 0x3ee8ba30u);  // 1100 / 2419.99976f
}

// A level moves the base up to the current XP, which uses up any surplus. Starting at 1 XP with a
// threshold of 100, a gain of 1,000,000 gives level 2 and a base of 1,000,001, not a run of
// levels.
TEST_F(PlayerPrefLevelControllersTest, OneLevelPerCallHoweverFarPastTheThreshold) {
  P::IncreaseCurrentXp(1'000'000);
  EXPECT_EQ(P::GetCurrentXpLevel(), 2);
  EXPECT_EQ(P::GetXpValueLastTime(), 1'000'001);
  // XP now sits exactly at the old value: the new threshold (2.1 x XP) is far above it.
  EXPECT_FALSE(P::CheckAndIncreaseXPCurrentLevel());
  // A hundred times the threshold: still one level, and the next call starts from the new base.
  P::SetCurrentXp(100'000'000);
  EXPECT_TRUE(P::CheckAndIncreaseXPCurrentLevel());
  EXPECT_EQ(P::GetCurrentXpLevel(), 3);
  EXPECT_EQ(P::GetXpValueLastTime(), 100'000'000);
  EXPECT_FALSE(P::CheckAndIncreaseXPCurrentLevel());
  EXPECT_EQ(P::GetCurrentXpLevel(), 3);
}

TEST_F(PlayerPrefLevelControllersTest, TheThresholdIsReachedAtEqualityAndNotBelow) {
  P::SetCurrentXp(99);
  EXPECT_FALSE(P::CheckAndIncreaseXPCurrentLevel());
  EXPECT_EQ(bits(P::GetXpValueToAssign()), bits(99.0f / 100.0f));
  // SetCurrentXp stores the value without checking for a level, so progress can be seen at exactly
  // 1.0 before the check below raises the level.
  P::SetCurrentXp(100);
  EXPECT_EQ(bits(P::GetXpValueToAssign()), bits(1.0f));
  EXPECT_TRUE(P::CheckAndIncreaseXPCurrentLevel());
}

// Every ordered comparison with NaN is false, so "XP has reached the threshold" never holds.
// Rewriting that check as "not below the threshold" would turn the same case into a level gain.
TEST_F(PlayerPrefLevelControllersTest, ANanThresholdGivesNoLevel) {
  P::SetXpMultiplyer(std::numeric_limits<float>::quiet_NaN());
  P::IncreaseCurrentXp(1'000'000);
  EXPECT_FALSE(P::CheckAndIncreaseXPCurrentLevel());
  EXPECT_EQ(P::GetCurrentXpLevel(), 1);
}

// Setting the level writes two keys: the level and, as the new base, the current XP of 777. The
// multiplier stays at 2.0, which puts the next threshold at 1554.
TEST_F(PlayerPrefLevelControllersTest, SetCurrentXpLevelAlwaysOverwritesTheLastValue) {
  P::SetCurrentXp(777);
  P::SetCurrentXpLevel(9);
  EXPECT_EQ(P::GetCurrentXpLevel(), 9);
  EXPECT_EQ(P::GetXpValueLastTime(), 777);
  EXPECT_EQ(bits(P::GetXpMultiplyer()), bits(2.0f));  // only IncreaseCurrentXpLevel moves the multiplier
}

// One call moves three values: the multiplier to 2.1f, the level from 1 to 2, and the base to the
// current XP of 300. IncreaseXpMultiplyer does the first part alone, and its second step lands on
// the same bits as in the worked example.
TEST_F(PlayerPrefLevelControllersTest, IncreaseCurrentXpLevelRaisesTheMultiplierThenTheLevel) {
  P::SetCurrentXp(300);
  P::IncreaseCurrentXpLevel();
  EXPECT_EQ(bits(P::GetXpMultiplyer()), 0x40066666u);
  EXPECT_EQ(P::GetCurrentXpLevel(), 2);
  EXPECT_EQ(P::GetXpValueLastTime(), 300);
  P::IncreaseXpMultiplyer();
  EXPECT_EQ(bits(P::GetXpMultiplyer()), 0x400cccccu);
}

// With the threshold at 100, 300 XP gives 3.0, so a caller that needs a fraction between 0 and 1
// has to limit it itself.
TEST_F(PlayerPrefLevelControllersTest, ProgressIsNotClamped) {
  P::SetCurrentXp(300);  // three times the default threshold
  EXPECT_EQ(bits(P::GetXpValueToAssign()), bits(3.0f));
}

// ---- Clearing

TEST_F(PlayerPrefLevelControllersTest, AfterAClearAllEveryGetterReturnsItsDefault) {
  P::IncreaseLevel();
  P::SetCoinsCount(500);
  P::IncreaseCurrentXp(5000);
  P::SetXpShortTermCurrentValue(1);
  P::SetXpShortTermMaxValue(2);
  P::SetTotalKills(3);
  P::SetHeadShots(4);
  P::SetHeadShotsStoryMode(5);
  P::SetTotalKillsStoryMode(6);
  store_.set_int(PrefKeys::Unlockchapter(0), 1);
  // The commit settles the values, so the clear below has to remove committed keys and not just
  // drop pending writes.
  store_.commit();

  store_.delete_all();
  expect_every_default();
  EXPECT_EQ(store_.get_int(PrefKeys::Unlockchapter(0)), 0);  // until the main menu next starts
}

// ---- Saturation: plain additions would overflow; ours stop at the limits

struct SaturationCase {
  const char* name;
  // Sets the start value and performs the operation; get then reads back a single key, which is
  // why IncreaseLevel has three cases, one for each key it raises.
  std::function<void()> act;
  std::function<int()> get;
  int expected;
};

// Overflow of a signed int is undefined in C++, so the sums must be limited instead of wrapping.
// For example, kMax - 1 plus kMax stays at kMax, and kMin + 1 plus kMin stays at kMin.
TEST_F(PlayerPrefLevelControllersTest, AdditionsSaturateAtThe32BitLimits) {
  const SaturationCase cases[] = {
      {"coins up",
       [] {
         P::SetCoinsCount(kMax - 1);
         P::IncreaseCoinsCount(kMax);
       },
       P::GetCoinsCount, kMax},
      {"coins down",
       [] {
         P::SetCoinsCount(kMin + 1);
         P::IncreaseCoinsCount(kMin);
       },
       P::GetCoinsCount, kMin},
      {"kills",
       [] {
         P::SetTotalKills(kMax);
         P::IncreaseTotalKills();
       },
       P::GetTotalKills, kMax},
      {"xp",
       [] {
         P::SetCurrentXp(kMax - 5);
         P::IncreaseCurrentXp(10);
       },
       P::GetCurrentXp, kMax},
      {"level",
       [] {
         P::SetCurrentLevel(kMax);
         P::IncreaseLevel();
       },
       P::GetCurrentLevel, kMax},
      {"last level",
       [] {
         P::SetLastLevel(kMax);
         P::IncreaseLevel();
       },
       P::GetLastLevel, kMax},
      {"maximum",
       [] {
         P::SetMaximumLevelCompleted(kMax);
         P::IncreaseLevel();
       },
       P::GetMaximumLevelCompleted, kMax},
      {"xp level",
       [] {
         P::SetCurrentXpLevel(kMax);
         P::IncreaseCurrentXpLevel();
       },
       P::GetCurrentXpLevel, kMax},
      // Paying a negative cost adds: 0 - INT_MIN is 2^31, one past the top.
      {"negative cost",
       [] {
         P::SetCoinsCount(0);
         EXPECT_TRUE(P::DecreaseCoinsCount(kMin));
       },
       P::GetCoinsCount, kMax},
      {"cost from the bottom",
       [] {
         P::SetCoinsCount(kMin);
         // The cost is above the balance, so nothing is paid. A saturating subtraction would leave
         // kMin as well, so it is the false result that shows the refusal.
         EXPECT_FALSE(P::DecreaseCoinsCount(kMax));
       },
       P::GetCoinsCount, kMin},
  };
  for (const SaturationCase& c : cases) {
    // The cases share the fixture's store, so each one starts again from the defaults.
    store_.delete_all();
    c.act();
    EXPECT_EQ(c.get(), c.expected) << c.name;
  }
}

// The store is looked up when an operation runs, not fixed beforehand. The inner scope takes the
// place of the fixture's, so the coins go to other and store_ never gets the key.
TEST_F(PlayerPrefLevelControllersTest, OperationsGoToTheCurrentStore) {
  prefs::PreferenceStore other;
  {
    prefs::CurrentStoreScope scope(other);
    P::SetCoinsCount(5);
  }
  EXPECT_EQ(other.get_int("Coins"), 5);
  EXPECT_FALSE(store_.has_key("Coins"));
}

}  // namespace
}  // namespace hm::game
