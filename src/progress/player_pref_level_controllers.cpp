/*
 * Keeps the player's level, coins, experience and kill counts in the preference store, with no
 * copy held here: getters read the store and setters write to it. Each key travels with its
 * default, fixed while compiling, and its type selects the matching store call. Increments read,
 * add with saturation and write back, so a counter stops at the integer limit instead of wrapping.
 * Gaining experience also runs the level check, which compares the total with a threshold made
 * from two other stored values and, on a level-up, changes both of them.
 */
#include "progress/player_pref_level_controllers.h"

#include <cfloat>
#include <cstdint>
#include <string_view>

#include "platform/prefs/preference_store.h"
#include "progress/constants.h"
#include "progress/pref_keys.h"
#include "progress/saturating_int.h"

namespace hm::game {
namespace {

static_assert(sizeof(int) == sizeof(std::int32_t), "the store's integers are 32-bit");
// The experience rules are single-precision arithmetic: no wider evaluation of float expressions.
static_assert(FLT_EVAL_METHOD == 0, "float expressions must be evaluated in float");

// 0.1 has no exact float form, so the stored multiplier gathers rounding errors over many steps;
// do not test it for equality.
constexpr float kXpMultiplierStep = 0.1f;

// Asked for on each call and not kept, so a change of the current store is followed.
prefs::PreferenceStore& store() {
  return prefs::PreferenceStore::current();
}

// A key with the type and default that the key schema gives it, fixed at compile time.
struct IntKey {
  // Only a view: the text must live as long as the program, as the literals in Constants do.
  std::string_view key;
  std::int32_t default_value;
};
// A type of its own, so that overload resolution sends float keys to the float calls of the store
// and integer keys to the integer ones.
struct FloatKey {
  std::string_view key;
  float default_value;
};
// Being consteval, the schema lookup cannot slip to run time; one that cannot be evaluated stops
// the build.
consteval IntKey int_key(std::string_view key) {
  return {key, int_default_of(key)};
}
consteval FloatKey float_key(std::string_view key) {
  return {key, float_default_of(key)};
}

constexpr IntKey kCurrentLevel = int_key(Constants::CurrentLevel);
constexpr IntKey kLastLevel = int_key(Constants::LastLevel);
constexpr IntKey kMaximumLevelCompleted = int_key(Constants::MaximumLevelsCompleted);
constexpr IntKey kCoins = int_key(Constants::Coins);
constexpr IntKey kXp = int_key(Constants::CurrentXP);
constexpr IntKey kXpLevel = int_key(Constants::CurrentXPLevel);
constexpr FloatKey kXpMultiplyer = float_key(Constants::XpLevelMultiplyer);
constexpr IntKey kXpLastValue = int_key(Constants::XpLastValue);
constexpr IntKey kXpShortTermCurrent = int_key(Constants::XpShortTermCurrentValue);
constexpr IntKey kXpShortTermMax = int_key(Constants::XpShortTermMaxValue);
constexpr IntKey kTotalKills = int_key(Constants::TotalKills);
constexpr IntKey kHeadShots = int_key(Constants::HeadShotKills);
constexpr IntKey kHeadShotsStoryMode = int_key(Constants::HeadShotKillsInStoryMode);
constexpr IntKey kTotalKillsStoryMode = int_key(Constants::TotalKillsInStoryMode);

int read(const IntKey& key) {
  return store().get_int(key.key, key.default_value);
}
float read(const FloatKey& key) {
  return store().get_float(key.key, key.default_value);
}
void write(const IntKey& key, int value) {
  store().set_int(key.key, value);
}
void write(const FloatKey& key, float value) {
  store().set_float(key.key, value);
}

}  // namespace

// ================================================================================================
// Level
// ================================================================================================

int PlayerPrefLevelControllers::GetCurrentLevel() {
  return read(kCurrentLevel);
}
void PlayerPrefLevelControllers::SetCurrentLevel(int level) {
  write(kCurrentLevel, level);
}
int PlayerPrefLevelControllers::GetLastLevel() {
  return read(kLastLevel);
}
void PlayerPrefLevelControllers::SetLastLevel(int level) {
  write(kLastLevel, level);
}
int PlayerPrefLevelControllers::GetMaximumLevelCompleted() {
  return read(kMaximumLevelCompleted);
}
void PlayerPrefLevelControllers::SetMaximumLevelCompleted(int level) {
  write(kMaximumLevelCompleted, level);
}

void PlayerPrefLevelControllers::IncreaseLevel() {
  // All three are read before anything is written.
  const int current = GetCurrentLevel();
  const int last = GetLastLevel();
  const int maximum = GetMaximumLevelCompleted();
  // Each counter steps from its own stored value and is not compared with the others: 2, 1 and 9
  // become 3, 2 and 10. The game's last level is not a limit here.
  SetCurrentLevel(saturating_add(current, 1));
  SetLastLevel(saturating_add(last, 1));
  SetMaximumLevelCompleted(saturating_add(maximum, 1));
}

// ================================================================================================
// Coins
// ================================================================================================

int PlayerPrefLevelControllers::GetCoinsCount() {
  return read(kCoins);
}
void PlayerPrefLevelControllers::SetCoinsCount(int coins) {
  write(kCoins, coins);
}
void PlayerPrefLevelControllers::IncreaseCoinsCount(int coins) {
  SetCoinsCount(saturating_add(GetCoinsCount(), coins));
}

// Spends all or nothing. From a balance of 50, taking 50 leaves 0 and returns true, while taking
// 51 returns false and writes nothing.
bool PlayerPrefLevelControllers::DecreaseCoinsCount(int coins) {
  const int balance = GetCoinsCount();
  const std::int64_t remaining = std::int64_t{balance} - std::int64_t{coins};  // exact: no overflow here
  if (remaining < 0) return false;
  // A negative amount raises the balance, so the 64-bit result can exceed the int range and is
  // capped here.
  SetCoinsCount(saturate_to_int32(remaining));
  return true;
}

// ================================================================================================
// Experience
// ================================================================================================

int PlayerPrefLevelControllers::GetCurrentXp() {
  return read(kXp);
}
void PlayerPrefLevelControllers::SetCurrentXp(int xp) {
  write(kXp, xp);
}

// The new total must be stored first, because the check reads it back from the store. One call
// raises the level at most once, however large the gain.
void PlayerPrefLevelControllers::IncreaseCurrentXp(int xp) {
  SetCurrentXp(saturating_add(GetCurrentXp(), xp));
  CheckAndIncreaseXPCurrentLevel();
}

// The threshold is the multiplier times the XP held when the level was last set. With 1.5 and 100,
// reaching 150 XP levels up; the multiplier becomes 1.6 and the base 150, so the next threshold is
// about 240. A base of 0 gives a threshold of 0, which an XP of 0 already meets.
bool PlayerPrefLevelControllers::CheckAndIncreaseXPCurrentLevel() {
  const float xp = static_cast<float>(GetCurrentXp());
  const float threshold = GetXpMultiplyer() * static_cast<float>(GetXpValueLastTime());
  if (threshold <= xp) {  // false for a NaN threshold
    IncreaseCurrentXpLevel();
    return true;
  }
  return false;
}

int PlayerPrefLevelControllers::GetCurrentXpLevel() {
  return read(kXpLevel);
}

// Setting the level also makes the present XP the base of the next threshold, so a caller changing
// both must set the XP first.
void PlayerPrefLevelControllers::SetCurrentXpLevel(int xpLevel) {
  write(kXpLevel, xpLevel);
  SetXpValueLastTime(GetCurrentXp());
}

// Raises both factors of the threshold's product: the multiplier by one step here, the base
// through SetCurrentXpLevel(). It does not test the XP itself.
void PlayerPrefLevelControllers::IncreaseCurrentXpLevel() {
  IncreaseXpMultiplyer();
  SetCurrentXpLevel(saturating_add(GetCurrentXpLevel(), 1));
}

float PlayerPrefLevelControllers::GetXpMultiplyer() {
  return read(kXpMultiplyer);
}
void PlayerPrefLevelControllers::SetXpMultiplyer(float xpMultiplyer) {
  write(kXpMultiplyer, xpMultiplyer);
}
void PlayerPrefLevelControllers::IncreaseXpMultiplyer() {
  SetXpMultiplyer(GetXpMultiplyer() + kXpMultiplierStep);
}

int PlayerPrefLevelControllers::GetXpValueLastTime() {
  return read(kXpLastValue);
}
void PlayerPrefLevelControllers::SetXpValueLastTime(int xpValueLast) {
  write(kXpLastValue, xpValueLast);
}

// Progress as a share of the level check's threshold: 120 XP with multiplier 1.5 and base 100
// gives 0.8. The result is not clamped, and right after a level-up to multiplier 1.6 it starts
// near 0.625, not 0. A zero threshold yields infinity for positive XP and NaN for 0.
float PlayerPrefLevelControllers::GetXpValueToAssign() {
  const float threshold = GetXpMultiplyer() * static_cast<float>(GetXpValueLastTime());  // product first
  return static_cast<float>(GetCurrentXp()) / threshold;
}

// The short-term pair is only stored here; the level check does not use it.
int PlayerPrefLevelControllers::GetXpShortTermCurrentValue() {
  return read(kXpShortTermCurrent);
}
void PlayerPrefLevelControllers::SetXpShortTermCurrentValue(int xpShortTermCurrent) {
  write(kXpShortTermCurrent, xpShortTermCurrent);
}
int PlayerPrefLevelControllers::GetXpShortTermMaxValue() {
  return read(kXpShortTermMax);
}
void PlayerPrefLevelControllers::SetXpShortTermMaxValue(int xpShortTermMax) {
  write(kXpShortTermMax, xpShortTermMax);
}

// ================================================================================================
// Kills and head shots
// ================================================================================================

int PlayerPrefLevelControllers::GetTotalKills() {
  return read(kTotalKills);
}
void PlayerPrefLevelControllers::SetTotalKills(int totalKills) {
  write(kTotalKills, totalKills);
}
// Leaves the story mode total alone, which has its own key.
void PlayerPrefLevelControllers::IncreaseTotalKills() {
  SetTotalKills(saturating_add(GetTotalKills(), 1));
}

int PlayerPrefLevelControllers::GetHeadShots() {
  return read(kHeadShots);
}
void PlayerPrefLevelControllers::SetHeadShots(int headShots) {
  write(kHeadShots, headShots);
}
// Does not count a kill as well; a caller that wants both must call both.
void PlayerPrefLevelControllers::IncreaseHeadShots() {
  SetHeadShots(saturating_add(GetHeadShots(), 1));
}
// The story mode counters have no increment of their own, so the caller works out the new total
// and sets it.
int PlayerPrefLevelControllers::GetHeadShotsStoryMode() {
  return read(kHeadShotsStoryMode);
}
void PlayerPrefLevelControllers::SetHeadShotsStoryMode(int headShots) {
  write(kHeadShotsStoryMode, headShots);
}
int PlayerPrefLevelControllers::GetTotalKillsStoryMode() {
  return read(kTotalKillsStoryMode);
}
void PlayerPrefLevelControllers::SetTotalKillsStoryMode(int totalKills) {
  write(kTotalKillsStoryMode, totalKills);
}

}  // namespace hm::game
