#pragma once
// The main menu: coins and experience on show, the house-ad banner and the more-games strip
// started, chapters chosen (an open chapter asks for an ad, stores its first level and loads its
// scene; a locked one shows its price, which is a minimum balance and is never charged), quality,
// resolution and texture detail, the gun statistics panel, store and social links, reset and quit.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdsCallingManager.h"
#include "ads/ChartboostManager.h"
#include "ads/jsonParsing.h"
#include "platform/animation/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/template_ref.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace hm::game {

class MainMenuQualityController : public engine::Component {
 public:
  enum class GunName : int {
    Glock_0 = 0,
    Glock_1 = 1,
    Glock_2 = 2,
    ShotGun_0 = 3,
    ShotGun_1 = 4,
    ShotGun_2 = 5,
    Mp5_0 = 6,
    Mp5_1 = 7,
    Mp5_2 = 8,
    M4_0 = 9,
    M4_1 = 10,
    M4_2 = 11,
    Ak47_0 = 12,
    Ak47_1 = 13,
    Ak47_2 = 14,
  };

  // The maker's pages the menu's buttons open (the rate link is built from the app's identifier).
  static constexpr std::string_view kFacebookPage = "https://www.facebook.com/hollowmarchgame";
  static constexpr std::string_view kYoutubeChannel = "https://www.youtube.com/@hollowmarchgame";
  static constexpr std::string_view kMoreAppsPage =
      "https://play.google.com/store/apps/developer?id=Hollowmarch+Games";

  engine::ObjectHandle ExitPanel;
  engine::Handle<ui::Text> coinsText;
  engine::Handle<ui::Text> expLevelText;
  engine::Handle<ui::Slider> xpValueSlider;
  engine::ObjectHandle buypanel;
  std::vector<int> reqired_coins;  // unlock price (minimum balance) per chapter index
  engine::Handle<ui::Text> required_coin_text;
  int counter = 0;  // the chapter last chosen; buyButton unlocks it
  engine::Handle<ui::Text> damage;
  engine::Handle<ui::Text> range;
  engine::Handle<ui::Text> rds;
  engine::Handle<ui::Text> headShot;
  int resX = 0;  // the display's size read at menu start, pixels
  int resY = 0;
  std::vector<engine::ObjectHandle> levelCards;
  std::vector<engine::ObjectHandle> tickImages;
  engine::ObjectHandle loading;
  engine::Handle<AdsCallingManager> adscaling;  // found in the scene at start
  engine::Handle<ChartboostManager> cb;
  engine::Handle<jsonParsing> jp;
  bool soundFlag = true;
  std::vector<engine::TemplateRef> environments;  // menu backdrops, all cloned at start

  void start() override;

  void SelectChapter(int num);
  void buyButton();
  void PlayButtonClick();
  void SetCurrentLevel(int level);
  void LoadSceneAsyncFromMainMenu();
  void SetGunStats(GunName gunName);
  void PlayInAnimationOnButton(engine::Handle<animation::Animator> animator);
  void PlayOutAnimationOnButton(engine::Handle<animation::Animator> animator);
  void SetHighQualitySettings();
  void SetMedQualitySettings();
  void SetLowQualitySettings();
  void SetHighResolution();
  void SetMediumResolution();
  void SetLowResolution();
  void OnResolutionChanged(engine::GameObject* dropDown);
  void ToggleSound();
  void Exit();
  void not_Exit();
  void QuitGame();
  void ResetGame();
  void RateUs();
  void FaceBookButton();
  void YoutubeButton();
  void ShowMoreApps();
  // Entry points the menu's controls may name; they do nothing.
  void back() {}
  void Levelselectionback() {}
  void ShowLeaderBoard() {}
  void CheckLevelsToUnlock() {}
  void LoadSceneAsync(const std::string& /*scene*/) {}

 private:
  // The size stored at the latest menu start (the scene's reading where a key is missing).
  int stored_width() const;
  int stored_height() const;
};

}  // namespace hm::game
