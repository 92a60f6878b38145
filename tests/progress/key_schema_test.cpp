// The 29 Constants, the keys other components spell, and the key schema.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "platform/prefs/preference_store.h"
#include "progress/constants.h"
#include "progress/pref_keys.h"

namespace hm::game {
namespace {

// Many of these texts are names under which values are stored, so an odd spelling such as
// XpLevelMultiplyer has to stay. With a corrected spelling, a value saved under the old one would
// read as absent and its default would come back.
TEST(Constants, HoldTheir29TextsInDeclarationOrder) {
  const std::string_view expected[] = {"ItemId",
                                       "ItemAmount",
                                       "PlayerCurrentHalth",
                                       "PlayerCurrentStamina",
                                       "PlayerCurrentPosition",
                                       "PlayerCurrentRotation",
                                       "PlayerCurrentThrowObjects",
                                       "PlayerHunger",
                                       "PlayerThirst",
                                       "CurrentLevel",
                                       "LastLevel",
                                       "MaximumLevelCompleted",
                                       "Coins",
                                       "HeadShots",
                                       "TotalKills",
                                       "HeadShotsStoryMode",
                                       "TotalKillsStoryMode",
                                       "isFirstTime",
                                       "com.hollowmarch.zombieshooter",
                                       "CamMode",
                                       "CamSensitivityHorizontal",
                                       "CamSensitivityVertical",
                                       "XP",
                                       "XPLevel",
                                       "XpLevelMultiplyer",
                                       "XpLastValue",
                                       "XpS_T_C_Value",
                                       "XpS_T_M_Value",
                                       "AnimTrigger"};
  // This is an ASSERT so that a difference in length ends the test here, before the loop could
  // index past the shorter list.
  ASSERT_EQ(kConstantsInDeclarationOrder.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(kConstantsInDeclarationOrder[i], expected[i]) << "field " << i;
  }
}

// The field name and the stored text differ for these three, so a search for the key's text does
// not lead to the code that uses the field. Renaming a field is harmless to saved data; changing
// its text is not.
TEST(Constants, ThreeFieldsHoldAKeyUnderAnotherName) {
  EXPECT_EQ(Constants::MaximumLevelsCompleted, "MaximumLevelCompleted");
  EXPECT_EQ(Constants::HeadShotKills, "HeadShots");
  EXPECT_EQ(Constants::HeadShotKillsInStoryMode, "HeadShotsStoryMode");
}

// The spellings are checked letter by letter, including cutsecne and the space in "Game Type".
// FirstTime and isFirstTime are two separate keys, as are their entries in the schema.
TEST(PrefKeys, SpellTheKeysOfTheOtherPartsExactly) {
  EXPECT_EQ(PrefKeys::rateUs, "rateUs");
  EXPECT_EQ(PrefKeys::FirstTime, "FirstTime");
  EXPECT_EQ(PrefKeys::ScreenResX, "ScreenResX");
  EXPECT_EQ(PrefKeys::ScreenResY, "ScreenResY");
  // Unlockchapter builds its key by adding the number to a fixed prefix, so chapter 3 is stored
  // under "Unlockchapter3". The schema holds just the prefix and marks it as indexed.
  EXPECT_EQ(PrefKeys::Unlockchapter(0), "Unlockchapter0");
  EXPECT_EQ(PrefKeys::Unlockchapter(3), "Unlockchapter3");
  // The array counts from 0 while the key texts count from First, so index 0 gives the first
  // priority.
  EXPECT_EQ(PrefKeys::PriorityWeaponNumbers[0], "FirstPriorityWeaponNumber");
  EXPECT_EQ(PrefKeys::PriorityWeaponNumbers[1], "SecondPriorityWeaponNumber");
  EXPECT_EQ(PrefKeys::PriorityWeaponNumbers[2], "ThirdPriorityWeaponNumber");
  EXPECT_EQ(PrefKeys::Selected_Weapon, "Selected_Weapon");
  EXPECT_EQ(PrefKeys::pick_weapon, "pick_weapon");
  EXPECT_EQ(PrefKeys::weapon_button, "weapon_button");
  EXPECT_EQ(PrefKeys::gamescene, "gamescene");
  EXPECT_EQ(PrefKeys::cutsecne, "cutsecne");
  EXPECT_EQ(PrefKeys::GameType, "Game Type");
  EXPECT_EQ(PrefKeys::isFirstTime, "isFirstTime");
  EXPECT_EQ(PrefKeys::CamSensitivityHorizontal, "CamSensitivityHorizontal");
  EXPECT_EQ(PrefKeys::CamSensitivityVertical, "CamSensitivityVertical");
}

TEST(KeySchema, ListsEachKeyOnce) {
  std::set<std::string_view> keys;
  // insert reports false in its second member when the key is already in the set, so a repeated
  // key fails here and is named in the message.
  for (const PrefKeyInfo& info : kPrefKeySchema) EXPECT_TRUE(keys.insert(info.key).second) << info.key;
}

// The 12 names listed here are the exceptions, which leaves 17 of the 29 constants that must
// appear in the schema. A new constant needs either a schema entry or a place in this list.
TEST(KeySchema, CoversEveryConstantExceptTheReservedOnesAndTheAnimationTrigger) {
  const std::set<std::string_view> not_keys = {Constants::ItemId,
                                               Constants::ItemAmount,
                                               Constants::PlayerCurrentHealth,
                                               Constants::PlayerCurrentStamina,
                                               Constants::PlayerCurrentPosition,
                                               Constants::PlayerCurrentRotation,
                                               Constants::PlayerCurrentThrowObjects,
                                               Constants::PlayerHunger,
                                               Constants::PlayerThirst,
                                               Constants::CamMode,
                                               Constants::appURL,
                                               Constants::ChatAnimationTrigger};
  std::set<std::string_view> schema;
  for (const PrefKeyInfo& info : kPrefKeySchema) schema.insert(info.key);
  for (const std::string_view constant : kConstantsInDeclarationOrder) {
    // NE on two booleans asks that exactly one is true. Coins is in the schema and not in the
    // list, and CamMode the other way round, so both pass. A constant found in both places, or in
    // neither, fails.
    EXPECT_NE(schema.count(constant) == 1, not_keys.count(constant) == 1) << constant;
  }
}

// One row of the expected table. Both defaults are compared whatever the type, so the field that
// does not belong to the key's type must be 0 in the schema as well.
struct SchemaDefault {
  std::string_view key;
  bool is_float;
  int int_default;
  float float_default;
};

// Rows are matched by position, so a schema entry that is added or moved needs the same change
// here. Some defaults work together: the multiplier 2.0 and the last value 50 put the first level
// at 2.0 x 50 = 100 XP, and XP itself starts at 1. Changing one of them moves that first threshold
// or the progress shown towards it.
TEST(KeySchema, TypesAndDefaultsAreThoseOfTheKeyTable) {
  const SchemaDefault expected[] = {{"CurrentLevel", false, 0, 0},
                                    {"LastLevel", false, -1, 0},
                                    {"MaximumLevelCompleted", false, 0, 0},
                                    {"Coins", false, 0, 0},
                                    {"TotalKills", false, 0, 0},
                                    {"HeadShots", false, 0, 0},
                                    {"TotalKillsStoryMode", false, 0, 0},
                                    {"HeadShotsStoryMode", false, 0, 0},
                                    {"XP", false, 1, 0},
                                    {"XPLevel", false, 1, 0},
                                    {"XpLevelMultiplyer", true, 0, 2.0f},
                                    {"XpLastValue", false, 50, 0},
                                    {"XpS_T_C_Value", false, 50, 0},
                                    {"XpS_T_M_Value", false, 100, 0},
                                    {"CamSensitivityHorizontal", true, 0, 2.0f},
                                    {"CamSensitivityVertical", true, 0, 2.0f},
                                    {"isFirstTime", false, 0, 0},
                                    {"rateUs", false, 0, 0},
                                    {"FirstTime", false, 0, 0},
                                    {"ScreenResX", false, 0, 0},
                                    {"ScreenResY", false, 0, 0},
                                    {"Unlockchapter", false, 0, 0},
                                    {"FirstPriorityWeaponNumber", false, 0, 0},
                                    {"SecondPriorityWeaponNumber", false, 0, 0},
                                    {"ThirdPriorityWeaponNumber", false, 0, 0},
                                    {"Selected_Weapon", false, 0, 0},
                                    {"pick_weapon", false, 0, 0},
                                    {"weapon_button", false, 0, 0},
                                    {"gamescene", false, 0, 0},
                                    {"cutsecne", false, 0, 0},
                                    {"Game Type", false, 0, 0}};
  // Both lists must hold 31 entries: the 17 that are also constants and 14 that only PrefKeys
  // spells. The loop below relies on the equal lengths.
  ASSERT_EQ(kPrefKeySchema.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const PrefKeyInfo& info = kPrefKeySchema[i];
    EXPECT_EQ(info.key, expected[i].key);
    EXPECT_EQ(info.type == prefs::PrefType::float32, expected[i].is_float) << info.key;
    EXPECT_EQ(info.int_default, expected[i].int_default) << info.key;
    EXPECT_EQ(info.float_default, expected[i].float_default) << info.key;
    // Only the Unlockchapter row may be indexed. Its text is a prefix, while every other row holds
    // a complete key.
    EXPECT_EQ(info.indexed, info.key == "Unlockchapter") << info.key;
  }
  // The table above shows 0 for these three keys too, and a 0 alone cannot say whether it is a
  // real default. default_kind carries that difference: none for the first two, measured for the
  // screen width key.
  EXPECT_EQ(pref_key_info("isFirstTime").default_kind, PrefDefaultKind::none);
  EXPECT_EQ(pref_key_info("Selected_Weapon").default_kind, PrefDefaultKind::none);
  EXPECT_EQ(pref_key_info("ScreenResX").default_kind, PrefDefaultKind::measured);
}

}  // namespace
}  // namespace hm::game
