/*
 * Runs the main menu and hands the player over to a chapter scene. Opening the menu reads the
 * display size, unlocks the first chapter and fills in the coin and experience displays. A chapter
 * choice then either stores a level and loads a scene or opens the buy panel, whose button relies
 * on the choice remembered in counter. Resolution buttons work from the size saved at opening,
 * while the remaining buttons mostly pass straight through to the platform.
 */
#include "ui/MainMenuQualityController.h"

#include <string>

#include "platform/app/application.h"
#include "platform/app/quality.h"
#include "platform/app/screen.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/net/open_url_hook.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/dropdown.h"
#include "progress/chapter_table.h"
#include "progress/player_pref_level_controllers.h"
#include "progress/pref_keys.h"

namespace hm::game {
namespace {

using engine::Log;

// Quality levels handed to app::Quality::set_level by the three quality buttons; levels 1 and 3
// have no button here.
constexpr int kHighQuality = 4;
constexpr int kMediumQuality = 2;
constexpr int kLowQuality = 0;
constexpr int kHighestTextureLimit = 3;

prefs::PreferenceStore& store() {
  return prefs::PreferenceStore::current();
}

void set_active(const engine::ObjectHandle& object, const bool active) {
  if (engine::GameObject* o = object.get()) o->set_active(active);
}

void set_text(const engine::Handle<ui::Text>& text, std::string value) {
  if (ui::Text* t = text.get()) t->set_text(std::move(value));
}

// Single precision on purpose: 1366 / 1.5 is 910.666... and truncates to 910.
int scaled(const int pixels, const float factor, const bool divide) {
  const float size = divide ? static_cast<float>(pixels) / factor : static_cast<float>(pixels) * factor;
  return static_cast<int>(size);
}

}  // namespace

void MainMenuQualityController::start() {
  adscaling = engine::Handle<AdsCallingManager>(world().find_first_of_type<AdsCallingManager>());
  if (ChartboostManager* banner = cb.get()) banner->showchartBoost();
  if (jsonParsing* strip = jp.get()) strip->showIcons();
  world().clock().set_time_scale(1.0f);
  // Written on each menu start, so the first chapter is open again on the next start after
  // ResetGame has emptied the store.
  store().set_int(PrefKeys::Unlockchapter(0), 1);

  // Read before any resolution button can act, because the medium and low sizes are computed from
  // these values.
  const app::Resolution display = app::Screen::current_resolution();
  resX = display.width;
  resY = display.height;
  store().set_int(PrefKeys::ScreenResX, resX);
  store().set_int(PrefKeys::ScreenResY, resY);
  if (store().get_int(PrefKeys::FirstTime, 0) == 0) store().set_int(PrefKeys::FirstTime, 1);

  for (const engine::TemplateRef& backdrop : environments) {
    if (const engine::GameObject* source = backdrop.get()) world().clone(*source);
  }

  set_text(coinsText, std::to_string(PlayerPrefLevelControllers::GetCoinsCount()));
  set_text(expLevelText, std::to_string(PlayerPrefLevelControllers::GetCurrentXpLevel()));
  if (ui::Slider* slider = xpValueSlider.get())
    slider->set_value(PlayerPrefLevelControllers::GetXpValueToAssign());
}

// Remembers the choice, then splits on the stored unlock flag. An index outside the chapter table
// is ignored and leaves the previous choice in counter.
void MainMenuQualityController::SelectChapter(const int num) {
  if (num < 0 || num >= static_cast<int>(kChapters.size())) return;
  counter = num;
  const Chapter& chapter = kChapters[static_cast<std::size_t>(num)];
  if (store().get_int(PrefKeys::Unlockchapter(num), 0) == 1) {
    if (AdsCallingManager* ads = adscaling.get()) ads->showAdds();
    // Must be stored before the scene loads, because GamePlayHud reads this number there to pick
    // its environment and level template.
    PlayerPrefLevelControllers::SetCurrentLevel(chapter.firstLevel);
    set_active(loading, true);
    world().load_scene(chapter.scene);
    return;
  }
  set_active(buypanel, true);
  // A price list shorter than the table shows no price rather than reading past its end.
  const auto index = static_cast<std::size_t>(num);
  // With prices 0 and 500, chapter 1 shows 500, while chapter 2 shows an empty text and buyButton
  // refuses it.
  set_text(required_coin_text, index < reqired_coins.size() ? std::to_string(reqired_coins[index]) : "");
}

// Unlocks the chapter held in counter without loading it; the player selects it again, and
// SelectChapter then finds the flag set.
void MainMenuQualityController::buyButton() {
  const auto index = static_cast<std::size_t>(counter);
  if (counter < 0 || index >= reqired_coins.size()) return;  // no price: the chapter stays locked
  // A balance equal to the price is enough: 500 coins open a chapter priced 500, 499 do not. When
  // the balance is too low the panel stays open.
  if (PlayerPrefLevelControllers::GetCoinsCount() < reqired_coins[index]) return;
  set_active(buypanel, false);
  store().set_int(PrefKeys::Unlockchapter(counter), 1);
}

// Starts with whatever level is already stored and does not show the loading screen, unlike
// LoadSceneAsyncFromMainMenu.
void MainMenuQualityController::PlayButtonClick() {
  world().load_scene("GamePlay");
}

// Stores the level first, since the loaded scene builds whichever level it finds stored. The
// number is not checked here; GamePlayHud logs an error for one with no template.
void MainMenuQualityController::SetCurrentLevel(const int level) {
  PlayerPrefLevelControllers::SetCurrentLevel(level);
  LoadSceneAsyncFromMainMenu();
}

void MainMenuQualityController::LoadSceneAsyncFromMainMenu() {
  set_active(loading, true);
  // Lower case on purpose: scene names match without regard to case, so this is the first chapter.
  world().load_scene("gameplay");
}

void MainMenuQualityController::SetGunStats(const GunName gunName) {
  const int value = static_cast<int>(gunName);
  // An enum with an int base can carry values outside its named ones, so the range is tested. Such
  // a value leaves the panel's texts as they were; each named gun gets the same four figures.
  if (value < static_cast<int>(GunName::Glock_0) || value > static_cast<int>(GunName::Ak47_2)) return;
  set_text(damage, "10");
  set_text(range, "2");
  set_text(rds, "3");
  set_text(headShot, "3");
}

// Sets a lasting flag, not a one-shot trigger: the animator sees true until
// PlayOutAnimationOnButton clears the same parameter.
void MainMenuQualityController::PlayInAnimationOnButton(const engine::Handle<animation::Animator> animator) {
  if (animation::Animator* a = animator.get()) a->set_bool("AnimTrigger", true);
}

void MainMenuQualityController::PlayOutAnimationOnButton(const engine::Handle<animation::Animator> animator) {
  if (animation::Animator* a = animator.get()) a->set_bool("AnimTrigger", false);
}

void MainMenuQualityController::SetHighQualitySettings() {
  app::Quality::set_level(kHighQuality);
}

void MainMenuQualityController::SetMedQualitySettings() {
  app::Quality::set_level(kMediumQuality);
}

void MainMenuQualityController::SetLowQualitySettings() {
  app::Quality::set_level(kLowQuality);
}

int MainMenuQualityController::stored_width() const {
  // The field covers the time after ResetGame, when the stored keys are gone but this menu still
  // holds the size it read at start.
  return store().has_key(PrefKeys::ScreenResX) ? store().get_int(PrefKeys::ScreenResX) : resX;
}

int MainMenuQualityController::stored_height() const {
  return store().has_key(PrefKeys::ScreenResY) ? store().get_int(PrefKeys::ScreenResY) : resY;
}

void MainMenuQualityController::SetHighResolution() {
  app::Screen::set_resolution(stored_width(), stored_height(), true);
}

void MainMenuQualityController::SetMediumResolution() {
  // Works from the saved size, not the current one, so pressing twice does not shrink twice: 1366
  // by 768 gives 910 by 512 each time.
  app::Screen::set_resolution(scaled(stored_width(), 1.5f, true), scaled(stored_height(), 1.5f, true), true);
  Log::info("Medium Res Set");
}

void MainMenuQualityController::SetLowResolution() {
  // Half of the saved size, with fractions dropped: 1366 by 768 becomes 683 by 384.
  app::Screen::set_resolution(scaled(stored_width(), 0.5f, false), scaled(stored_height(), 0.5f, false),
                              true);
  Log::info("Low Res Set");
}

// The chosen entry's index is used directly as the texture limit, from 0 to 3; the screen
// resolution is not touched. The Dropdown must sit on the object passed in, and other indexes
// change nothing.
void MainMenuQualityController::OnResolutionChanged(engine::GameObject* dropDown) {
  if (dropDown == nullptr) return;
  const ui::Dropdown* list = dropDown->get_component<ui::Dropdown>();
  if (list == nullptr) return;
  const int index = list->value();
  if (index < 0 || index > kHighestTextureLimit) return;
  app::Quality::set_master_texture_limit(index);
}

void MainMenuQualityController::ToggleSound() {
  soundFlag = !soundFlag;
}

// Only opens the confirmation panel; not_Exit closes it again, and QuitGame is what ends the
// application.
void MainMenuQualityController::Exit() {
  set_active(ExitPanel, true);
}

void MainMenuQualityController::not_Exit() {
  set_active(ExitPanel, false);
}

void MainMenuQualityController::QuitGame() {
  app::Application::quit();
}

// Clears unlocked chapters and the saved screen size along with everything else in the store. The
// running menu keeps its fields and is not reloaded.
void MainMenuQualityController::ResetGame() {
  store().delete_all();
}

void MainMenuQualityController::RateUs() {
  net::open_url("market://details?id=" + std::string(app::Application::identifier()));
}

void MainMenuQualityController::FaceBookButton() {
  net::open_url(kFacebookPage);
}

void MainMenuQualityController::YoutubeButton() {
  net::open_url(kYoutubeChannel);
}

void MainMenuQualityController::ShowMoreApps() {
  net::open_url(kMoreAppsPage);
}

}  // namespace hm::game
