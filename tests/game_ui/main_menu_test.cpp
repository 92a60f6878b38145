// The main menu's controller: start-up, chapters, unlocks, resolution, texture detail and links.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_fixture.h"
#include "platform/app/application.h"
#include "platform/app/quality.h"
#include "platform/app/screen.h"
#include "platform/net/open_url_hook.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/text.h"
#include "progress/chapter_table.h"
#include "progress/player_pref_level_controllers.h"
#include "progress/pref_keys.h"
#include "ui/MainMenuQualityController.h"
#include "ui/game_ui_types.h"

namespace hm::game::testing {
namespace {

using Menu = MainMenuQualityController;

// A handle that yields null counts as hidden, so a check for "not shown" also passes when the
// object is gone.
bool shown(const engine::ObjectHandle& object) {
  const GameObject* o = object.get();
  return o != nullptr && o->active_self();
}
// The "(no text)" result keeps a missing label apart from a blank one, which reads as "".
std::string text_of(const engine::Handle<ui::Text>& text) {
  const ui::Text* t = text.get();
  return t != nullptr ? t->text() : "(no text)";
}
// Blanks a label before an action, so that text found there afterwards must have been written by
// that action.
void clear(const engine::Handle<ui::Text>& text) {
  if (ui::Text* t = text.get()) t->set_text("");
}

// The preference store is made current for the length of a test. menu_ stays null until
// open_menu() has loaded the "Menu" scene and build_menu() has run.
class MainMenuTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    register_game_ui_types(engine::Registry::instance());
    // Screen, Quality and Application keep static state, so values left by an earlier test are
    // dropped before the menu reads them.
    app::Screen::reset();
    app::Quality::reset();
    app::Application::reset();
    // The chapter scenes hold one placeholder object, because the tests look just at the name of
    // the active scene.
    for (const char* scene : {"GamePlay", "Gameplay_2", "Gameplay_3", "Gameplay_4"}) {
      scenes.add(scene, [](World& w) { w.create_object("Chapter"); });
    }
    // The builder runs again at each load of "Menu", which points menu_ at the new controller.
    scenes.add("Menu", [this](World& w) { build_menu(w); });
    with_services();
  }

  void build_menu(World& w) {
    GameObject& root = w.create_object("Ads");
    auto& interstitial_ads =
        w.create_object("InterstitialAds", &root).add_component<adservices::InterstitialAds>();
    auto& video_ads = w.create_object("VideoAdsManager", &root).add_component<VideoAdsManager>();
    video_ads.androidGameId = "menu-game";
    auto& rotation = w.create_object("AdsCallingManager", &root).add_component<AdsCallingManager>();
    rotation.interstitialAds = &interstitial_ads;
    rotation.videoAds = &video_ads;

    menu_ = &w.create_object("Menu").add_component<Menu>();
    const auto panel = [&](const char* name) {
      GameObject& object = w.create_object(name);
      // Panels start hidden, so a panel seen open later was opened by the controller.
      object.set_active(false);
      return engine::ObjectHandle(&object);
    };
    const auto text = [&](const char* name) {
      return engine::Handle<ui::Text>(&w.create_object(name).add_component<ui::Text>());
    };
    menu_->buypanel = panel("BuyPanel");
    menu_->loading = panel("Loading");
    menu_->ExitPanel = panel("ExitPanel");
    menu_->required_coin_text = text("Price");
    menu_->coinsText = text("Coins");
    menu_->expLevelText = text("XpLevel");
    menu_->damage = text("Damage");
    menu_->range = text("Range");
    menu_->rds = text("Rounds");
    menu_->headShot = text("HeadShot");
    // Indexed by chapter number: chapter 2 asks for 1500 coins.
    menu_->reqired_coins = {0, 500, 1500, 3000};
    GameObject& backdrop = w.create_template("Backdrop");
    backdrop.transform().set_position({0.0f, 2.0f, 0.0f});
    menu_->environments = {engine::TemplateRef(engine::ObjectHandle(&backdrop))};
  }

  Menu& menu() const { return *menu_; }
  void open_menu() { load("Menu"); }
  int ad_tries() const { return static_cast<int>(order_lines().size()); }

  prefs::PreferenceStore store;
  // Must stay below store: members are built in declaration order and destroyed in reverse, so the
  // scope ends while the store still exists.
  prefs::CurrentStoreScope store_scope{store};
  Menu* menu_ = nullptr;
};

TEST_F(MainMenuTest, FirstLaunchOpensChapterZeroAndStoresTheDisplaySize) {
  // The display is reported before the menu opens, because start-up copies its size into the
  // preferences and into resX and resY.
  app::Screen::report_display({1366, 768, 60});
  store.set_int(Constants::Coins, 42);
  open_menu();
  EXPECT_EQ(store.get_int("Unlockchapter0"), 1);
  EXPECT_EQ(store.get_int("FirstTime"), 1);
  EXPECT_EQ(store.get_int("ScreenResX"), 1366);
  EXPECT_EQ(store.get_int("ScreenResY"), 768);
  EXPECT_EQ(menu().resX, 1366);
  EXPECT_EQ(menu().resY, 768);
  EXPECT_EQ(text_of(menu().coinsText), "42");
  EXPECT_EQ(text_of(menu().expLevelText), "1");
  EXPECT_FLOAT_EQ(world.clock().time_scale(), 1.0f);
  EXPECT_NE(world.find("Backdrop"), nullptr) << "every backdrop is cloned at start";
  EXPECT_EQ(menu().adscaling.get(), AdsCallingManager::Instance());
}

TEST_F(MainMenuTest, ALockedChapterShowsItsPriceWhichIsAMinimumBalanceNotACharge) {
  open_menu();
  // One coin short of chapter 2's price, then exactly the price. The failing amount goes first, so
  // the chapter is still locked when the second pass selects it.
  for (const int coins : {1499, 1500}) {
    SCOPED_TRACE(coins);
    store.set_int(Constants::Coins, coins);
    menu().SelectChapter(2);
    EXPECT_TRUE(shown(menu().buypanel));
    EXPECT_EQ(text_of(menu().required_coin_text), "1500");
    // buyButton() takes no argument; it acts on the chapter chosen by the last SelectChapter().
    menu().buyButton();
    EXPECT_EQ(store.get_int("Unlockchapter2"), coins >= 1500 ? 1 : 0);
    EXPECT_EQ(shown(menu().buypanel), coins < 1500);
    // Unlocking compares the balance with the price and leaves it as it was: 1500 coins are still
    // 1500 afterwards.
    EXPECT_EQ(PlayerPrefLevelControllers::GetCoinsCount(), coins);
  }
  // A scene change takes effect on a frame, so one is run before checking that buying did not
  // start the chapter.
  frame();
  EXPECT_EQ(world.active_scene_name(), "Menu");
  EXPECT_EQ(ad_tries(), 0);
}

TEST_F(MainMenuTest, AnOpenChapterAsksForOneAdStoresItsFirstLevelAndLoadsItsScene) {
  // Chapter n loads "Gameplay_" followed by n + 1, except chapter 0, whose scene is "GamePlay"
  // with a capital P and no number.
  const std::vector<std::pair<int, const char*>> chapters = {
      {3, "Gameplay_4"}, {0, "GamePlay"}, {1, "Gameplay_2"}};
  for (const auto& [chapter, scene] : chapters) {
    SCOPED_TRACE(scene);
    store.set_int(PrefKeys::Unlockchapter(chapter), 1);
    // Reopened on each pass, since the pass before ended inside a chapter scene.
    open_menu();
    // Clearing here keeps the expected number of ad tries at 1 on each pass instead of letting it
    // grow with the loop.
    engine::Log::clear_capture();
    menu().SelectChapter(chapter);
    EXPECT_EQ(ad_tries(), 1);
    EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(),
              kChapters[static_cast<std::size_t>(chapter)].firstLevel);
    // The loading panel is up as soon as SelectChapter() returns; the scene itself changes on the
    // following frame.
    EXPECT_TRUE(shown(menu().loading));
    frame();
    EXPECT_EQ(world.active_scene_name(), scene);
  }
}

TEST_F(MainMenuTest, ChapterNumbersOutsideTheTableChangeNothing) {
  open_menu();
  // A valid choice first, so that counter has a known value the rejected numbers must not
  // overwrite. 4 is the first number past the table of chapters 0 to 3.
  menu().SelectChapter(2);
  for (const int outside : {4, -1, 1000}) menu().SelectChapter(outside);
  EXPECT_EQ(menu().counter, 2);
  EXPECT_EQ(ad_tries(), 0);
  // A price list shorter than the table leaves the price blank and the chapter locked.
  menu().reqired_coins = {0};
  // With a million coins the balance cannot be what keeps chapter 3 locked; the reason left is
  // that the list has no price for it.
  store.set_int(Constants::Coins, 1'000'000);
  menu().SelectChapter(3);
  EXPECT_EQ(text_of(menu().required_coin_text), "");
  menu().buyButton();
  EXPECT_EQ(store.get_int("Unlockchapter3"), 0);
}

// A display size with the sizes expected from it: medium is the display divided by 1.5, low is the
// display divided by 2.
struct ResolutionCase {
  int width, height;
  int medium_width, medium_height;
  int low_width, low_height;
};

class MenuResolution : public MainMenuTest, public ::testing::WithParamInterface<ResolutionCase> {};

// For 1366 x 768, medium is 910.67 x 512, cut to 910 x 512, and low is 683 x 384. Rounding to
// nearest would give 911.
TEST_P(MenuResolution, DividesInSinglePrecisionAndTruncates) {
  const ResolutionCase c = GetParam();
  app::Screen::report_display({c.width, c.height, 60});
  open_menu();
  engine::Log::clear_capture();
  menu().SetMediumResolution();
  EXPECT_EQ(app::Screen::width(), c.medium_width);
  EXPECT_EQ(app::Screen::height(), c.medium_height);
  EXPECT_TRUE(app::Screen::fullscreen());
  // Low is worked out from the stored display size, not from the medium size now set: half of 910
  // would be 455, not 683.
  menu().SetLowResolution();
  EXPECT_EQ(app::Screen::width(), c.low_width);
  EXPECT_EQ(app::Screen::height(), c.low_height);
  menu().SetHighResolution();
  EXPECT_EQ(app::Screen::width(), c.width);
  EXPECT_EQ(app::Screen::height(), c.height);
  EXPECT_EQ(order_lines().size(), 0u);
  EXPECT_TRUE(engine::Log::contains("Medium Res Set"));
  EXPECT_TRUE(engine::Log::contains("Low Res Set"));
}

// The first display leaves a fraction in the medium width, the second divides evenly.
INSTANTIATE_TEST_SUITE_P(Displays, MenuResolution,
                         ::testing::Values(ResolutionCase{1366, 768, 910, 512, 683, 384},
                                           ResolutionCase{1920, 1080, 1280, 720, 960, 540}));

// Each axis falls back by itself. The width has no stored value and uses the start reading, 1920 /
// 1.5 = 1280; the height uses the stored 900, giving 600 rather than 720.
TEST_F(MainMenuTest, ResolutionFallsBackToTheStartReadingWhenTheStoredSizeIsGone) {
  app::Screen::report_display({1920, 1080, 60});
  open_menu();
  store.delete_key("ScreenResX");
  store.set_int("ScreenResY", 900);
  menu().SetMediumResolution();
  EXPECT_EQ(app::Screen::width(), 1280);
  EXPECT_EQ(app::Screen::height(), 600);
}

TEST_F(MainMenuTest, QualityTextureDetailAndGunStatistics) {
  open_menu();
  menu().SetHighQualitySettings();
  EXPECT_EQ(app::Quality::level(), 4);
  menu().SetMedQualitySettings();
  EXPECT_EQ(app::Quality::level(), 2);
  menu().SetLowQualitySettings();
  EXPECT_EQ(app::Quality::level(), 0);

  auto& list = world.create_object("TextureDetail").add_component<ui::Dropdown>();
  list.set_options({"a", "b", "c", "d", "e"});
  // Neighbouring values differ, so each step must really change the limit. The last one, 2, is
  // what the rejected index below has to leave in place.
  for (const int index : {3, 0, 2}) {
    list.set_value(index);
    menu().OnResolutionChanged(&list.game_object());
    EXPECT_EQ(app::Quality::master_texture_limit(), index);
  }
  // The list has a fifth entry, but index 4 is not accepted as a texture limit.
  list.set_value(4);
  menu().OnResolutionChanged(&list.game_object());
  EXPECT_EQ(app::Quality::master_texture_limit(), 2);
  // A null object must be tolerated; getting past this call is the whole check.
  menu().OnResolutionChanged(nullptr);

  for (const int gun : {0, 7, 14}) {
    // Without this, the damage text of the gun before would satisfy the comparison even if
    // SetGunStats() wrote nothing.
    clear(menu().damage);
    menu().SetGunStats(static_cast<Menu::GunName>(gun));
    EXPECT_EQ(text_of(menu().damage) + text_of(menu().range) + text_of(menu().rds) + text_of(menu().headShot),
              "10233");
  }
  clear(menu().damage);
  // 15 is one past the highest gun number tried above; such a number leaves the label blank.
  menu().SetGunStats(static_cast<Menu::GunName>(15));
  EXPECT_EQ(text_of(menu().damage), "");
}

TEST_F(MainMenuTest, LinksResetExitAndQuit) {
  // Static so that the handler can use it without a capture. It outlives the test, hence the
  // clear() for repeated runs.
  static std::vector<std::string> opened;
  opened.clear();
  net::open_url_handler() = [](std::string_view url) {
    opened.emplace_back(url);
    return true;
  };
  open_menu();
  menu().RateUs();
  menu().FaceBookButton();
  menu().YoutubeButton();
  menu().ShowMoreApps();
  // Removed before the ASSERT, which leaves the test on failure and would otherwise keep the
  // recording handler installed for later tests.
  net::open_url_handler() = nullptr;
  ASSERT_EQ(opened.size(), 4u);
  EXPECT_EQ(opened[0], "market://details?id=com.hollowmarch.zombieshooter");
  EXPECT_FALSE(store.has_key("rateUs"));

  menu().Exit();
  EXPECT_TRUE(shown(menu().ExitPanel));
  menu().not_Exit();
  EXPECT_FALSE(shown(menu().ExitPanel));
  menu().ToggleSound();
  EXPECT_FALSE(menu().soundFlag);

  store.set_int("Unlockchapter2", 1);
  menu().ResetGame();
  EXPECT_EQ(store.key_count(), 0u);
  menu().QuitGame();
  EXPECT_TRUE(app::Application::quit_requested());
  // The quit request is static state, so it is cleared here rather than left for the next test.
  app::Application::reset();
}

// Choosing a level directly stores the number and opens the loading panel, but unlike
// SelectChapter() on an open chapter it asks for no ad.
TEST_F(MainMenuTest, LevelSelectStoresTheLevelAndShowsTheLoadingScreenWithoutAnAd) {
  open_menu();
  menu().SetCurrentLevel(4);
  EXPECT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), 4);
  EXPECT_TRUE(shown(menu().loading));
  EXPECT_EQ(ad_tries(), 0);
}

}  // namespace
}  // namespace hm::game::testing
