/*
 * Ties eleven component classes to the names by which their fields and operations are reached,
 * then tells the level code and the fps framework how to find the HUD, the dialogue, the coin
 * flight and the pause menu. Each chain pairs a string with a member pointer: the compiler checks
 * the pointer, but nothing here checks the string, so a misspelt name still builds. The two hooks
 * at the end look nothing up until they are called, and they search again on each call, so they
 * keep no pointer to an object of an unloaded scene.
 */
#include "ui/game_ui_types.h"

#include "level/GameReferences.h"
#include "level/PlayerReferences.h"
#include "platform/animation/animator.h"
#include "platform/engine/world.h"
#include "platform/fps/fps_hooks.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/ChapterCard.h"
#include "ui/DisableUiAfterSomeTIme.h"
#include "ui/FPS_MainMenu1.h"
#include "ui/FX.h"
#include "ui/GamePlayHud.h"
#include "ui/MainMenuQualityController.h"
#include "ui/MoveUiElemetToCorners.h"
#include "ui/OnEnablePauseMenu.h"
#include "ui/TimeScaleOnDisableEnable.h"
#include "ui/TypewritterEffectNew.h"
#include "ui/UI_Controller.h"

namespace hm::game {

// Only the component entries go into the registry passed in. The level UI types and the two fps
// hooks are set outside it, so using a separate registry does not keep them apart. The ad caller
// tests run this in every SetUp on Registry::instance(), so whatever is added here has to bear
// being run again.
void register_game_ui_types(engine::Registry& registry) {
  // The strings repeat the member names letter for letter, odd spellings such as Totutrial_Text
  // and GernadeUpdate included. Renaming a member in C++ leaves its string as it was, so existing
  // users of the name keep working; changing the string cuts them off. This is the one chain that
  // ends in references(), which hands the registry check_references along with the fields and
  // operations.
  registry.component<GamePlayHud>("GamePlayHud")
      .field("Environments", &GamePlayHud::Environments)
      .field("Levels", &GamePlayHud::Levels)
      .field("fadeInFadeOutCanvas", &GamePlayHud::fadeInFadeOutCanvas)
      .field("rateuspanel", &GamePlayHud::rateuspanel)
      .field("levelcompletes", &GamePlayHud::levelcompletes)
      .field("freePlayModeLevelFail", &GamePlayHud::freePlayModeLevelFail)
      .field("positions", &GamePlayHud::positions)
      .field("wasted", &GamePlayHud::wasted)
      .field("wastedText", &GamePlayHud::wastedText)
      .field("deleteAll", &GamePlayHud::deleteAll)
      .field("rateUs", &GamePlayHud::rateUs)
      .field("UI", &GamePlayHud::UI)
      .field("UiButtonMountAction", &GamePlayHud::UiButtonMountAction)
      .field("UiButtonAttackRight", &GamePlayHud::UiButtonAttackRight)
      .field("UiButtonAttackLeft", &GamePlayHud::UiButtonAttackLeft)
      .field("UiButtonInventory", &GamePlayHud::UiButtonInventory)
      .field("UiButtonBuy", &GamePlayHud::UiButtonBuy)
      .field("UiButtonDefence", &GamePlayHud::UiButtonDefence)
      .field("UiButtonJump", &GamePlayHud::UiButtonJump)
      .field("AutoMode", &GamePlayHud::AutoMode)
      .field("SwipeMode", &GamePlayHud::SwipeMode)
      .field("isHorseMounted", &GamePlayHud::isHorseMounted)
      .field("sensivityHorizontalSlider", &GamePlayHud::sensivityHorizontalSlider)
      .field("sensivityVerticalSlider", &GamePlayHud::sensivityVerticalSlider)
      .field("Totutrial_Text", &GamePlayHud::Totutrial_Text)
      .field("aimnate_image", &GamePlayHud::aimnate_image)
      .field("cross_sign", &GamePlayHud::cross_sign)
      .field("aim_animator", &GamePlayHud::aim_animator)
      .field("change_weapon", &GamePlayHud::change_weapon)
      .field("rectile_size", &GamePlayHud::rectile_size)
      .field("controlles", &GamePlayHud::controlles)
      .field("Guns", &GamePlayHud::Guns)
      .operation("CheckEnvironmentToLoad", &GamePlayHud::CheckEnvironmentToLoad)
      .operation("AnimateButton", &GamePlayHud::AnimateButton)
      .operation("AnimateJumpButton", &GamePlayHud::AnimateJumpButton)
      .operation("AnimateInventoryButton", &GamePlayHud::AnimateInventoryButton)
      .operation("AnimateAttackRButton", &GamePlayHud::AnimateAttackRButton)
      .operation("AnimateAttackLButton", &GamePlayHud::AnimateAttackLButton)
      .operation("AnimateBuyButton", &GamePlayHud::AnimateBuyButton)
      .operation("AnimateDefenceButton", &GamePlayHud::AnimateDefenceButton)
      .operation("SetFirstTimeCounter", &GamePlayHud::SetFirstTimeCounter)
      .operation("SettingsPanelUpdate", &GamePlayHud::SettingsPanelUpdate)
      .operation("SetMoveSensitivityHorizontal", &GamePlayHud::SetMoveSensitivityHorizontal)
      .operation("SetMoveSensitivityVertical", &GamePlayHud::SetMoveSensitivityVertical)
      .operation("SetFlagMounted", &GamePlayHud::SetFlagMounted)
      .operation("SetFlagUnMounted", &GamePlayHud::SetFlagUnMounted)
      .operation("SetPlayerAsTarget", &GamePlayHud::SetPlayerAsTarget)
      .operation("SetHorseAsTarget", &GamePlayHud::SetHorseAsTarget)
      .operation("GernadeUpdate", &GamePlayHud::GernadeUpdate)
      .operation("InstantiateAnalyticsEvent", &GamePlayHud::InstantiateAnalyticsEvent)
      .operation("InvokePlayerInventoryLoad", &GamePlayHud::InvokePlayerInventoryLoad)
      .operation("Cross", &GamePlayHud::Cross)
      .operation("SetTimeScale", &GamePlayHud::SetTimeScale)
      .operation("InvokeTimeScale", &GamePlayHud::InvokeTimeScale)
      .operation("wait", &GamePlayHud::wait)
      .operation("FadeInFadeOutFunc", &GamePlayHud::FadeInFadeOutFunc)
      .operation("next", &GamePlayHud::next)
      .operation("ClearPlayPrefs", &GamePlayHud::ClearPlayPrefs)
      .operation("levelcomplete", &GamePlayHud::levelcomplete)
      .operation("LevelFailed", &GamePlayHud::LevelFailed)
      .operation("WastedSetActive", &GamePlayHud::WastedSetActive)
      .operation("ResumeFreePlayMode", &GamePlayHud::ResumeFreePlayMode)
      .operation("rateus", &GamePlayHud::rateus)
      .operation("RateUs", &GamePlayHud::RateUs)
      .operation("Later", &GamePlayHud::Later)
      .operation("LoadSceneAsync", &GamePlayHud::LoadSceneAsync)
      .operation("LoadCurrentSceneAsync", &GamePlayHud::LoadCurrentSceneAsync)
      .references(&GamePlayHud::check_references);

  using Menu = MainMenuQualityController;
  // Menu is an alias local to this function that shortens the member pointers; the registered name
  // stays the full class name. RateUs and LoadSceneAsync are also operations of GamePlayHud. Each
  // entry is bound to its own class's member, so a change to one of the pair does not carry over
  // to the other.
  registry.component<Menu>("MainMenuQualityController")
      .field("ExitPanel", &Menu::ExitPanel)
      .field("coinsText", &Menu::coinsText)
      .field("expLevelText", &Menu::expLevelText)
      .field("xpValueSlider", &Menu::xpValueSlider)
      .field("buypanel", &Menu::buypanel)
      .field("reqired_coins", &Menu::reqired_coins)
      .field("required_coin_text", &Menu::required_coin_text)
      .field("damage", &Menu::damage)
      .field("range", &Menu::range)
      .field("rds", &Menu::rds)
      .field("headShot", &Menu::headShot)
      .field("resX", &Menu::resX)
      .field("resY", &Menu::resY)
      .field("levelCards", &Menu::levelCards)
      .field("tickImages", &Menu::tickImages)
      .field("loading", &Menu::loading)
      .field("cb", &Menu::cb)
      .field("jp", &Menu::jp)
      .field("environments", &Menu::environments)
      .operation("SelectChapter", &Menu::SelectChapter)
      .operation("buyButton", &Menu::buyButton)
      .operation("PlayButtonClick", &Menu::PlayButtonClick)
      .operation("SetCurrentLevel", &Menu::SetCurrentLevel)
      .operation("LoadSceneAsyncFromMainMenu", &Menu::LoadSceneAsyncFromMainMenu)
      .operation("SetGunStats", &Menu::SetGunStats)
      .operation("PlayInAnimationOnButton", &Menu::PlayInAnimationOnButton)
      .operation("PlayOutAnimationOnButton", &Menu::PlayOutAnimationOnButton)
      .operation("SetHighQualitySettings", &Menu::SetHighQualitySettings)
      .operation("SetMedQualitySettings", &Menu::SetMedQualitySettings)
      .operation("SetLowQualitySettings", &Menu::SetLowQualitySettings)
      .operation("SetHighResolution", &Menu::SetHighResolution)
      .operation("SetMediumResolution", &Menu::SetMediumResolution)
      .operation("SetLowResolution", &Menu::SetLowResolution)
      .operation("OnResolutionChanged", &Menu::OnResolutionChanged)
      .operation("ToggleSound", &Menu::ToggleSound)
      .operation("Exit", &Menu::Exit)
      .operation("not_Exit", &Menu::not_Exit)
      .operation("QuitGame", &Menu::QuitGame)
      .operation("ResetGame", &Menu::ResetGame)
      .operation("RateUs", &Menu::RateUs)
      .operation("FaceBookButton", &Menu::FaceBookButton)
      .operation("YoutubeButton", &Menu::YoutubeButton)
      .operation("ShowMoreApps", &Menu::ShowMoreApps)
      .operation("back", &Menu::back)
      .operation("Levelselectionback", &Menu::Levelselectionback)
      .operation("ShowLeaderBoard", &Menu::ShowLeaderBoard)
      .operation("CheckLevelsToUnlock", &Menu::CheckLevelsToUnlock)
      .operation("LoadSceneAsync", &Menu::LoadSceneAsync);

  // ShowChatWindow has no entry: it returns a sequence that the caller must start on its own
  // component, so it is reached through the LevelDialogue interface instead. The private members
  // could not be listed here anyway, since their pointers are inaccessible outside the class;
  // start() finds the ad manager itself. The strings "wait" and "HideWeaponWindow" are also passed
  // to invoke() in UI_Controller.cpp, so change them in both places. SetWeaponImage and Home take
  // an argument, an int and a string, unlike the other operations.
  registry.component<UI_Controller>("UI_Controller")
      .field("weaponPickedPanel", &UI_Controller::weaponPickedPanel)
      .field("weaponImages", &UI_Controller::weaponImages)
      .field("typewritterEffect", &UI_Controller::typewritterEffect)
      .field("chatCloseButton", &UI_Controller::chatCloseButton)
      .field("coinText", &UI_Controller::coinText)
      .field("Pausepanel", &UI_Controller::Pausepanel)
      .operation("HideChatWindow", &UI_Controller::HideChatWindow)
      .operation("CheckLevelCompleteOnFinishChat", &UI_Controller::CheckLevelCompleteOnFinishChat)
      .operation("UpdateCoinsBar", &UI_Controller::UpdateCoinsBar)
      .operation("SetWeaponImage", &UI_Controller::SetWeaponImage)
      .operation("HideWeaponWindow", &UI_Controller::HideWeaponWindow)
      .operation("Restart", &UI_Controller::Restart)
      .operation("Home", &UI_Controller::Home)
      .operation("Pause", &UI_Controller::Pause)
      .operation("Resume", &UI_Controller::Resume)
      .operation("wait", &UI_Controller::wait);

  // The public m_partialText, m_cumulativeDeltaTime and flag are left out: they are running state
  // that the typewriter resets itself. m_characterInterval is compared with time gathered in
  // physics steps: with an interval of 0.05 and a step of 0.02, the third update reaches 0.06,
  // reveals one unit and carries 0.01 over. At the default of 0 the first update reveals the whole
  // text. timeToDeactivate counts game time, so 1 second lasts 50 real seconds while the scale is
  // 0.02.
  registry.component<TypewritterEffectNew>("TypewritterEffectNew")
      .field("m_text", &TypewritterEffectNew::m_text)
      .field("panel", &TypewritterEffectNew::panel)
      .field("timeToDeactivate", &TypewritterEffectNew::timeToDeactivate)
      .field("m_characterInterval", &TypewritterEffectNew::m_characterInterval)
      .field("timeScaleFlag", &TypewritterEffectNew::timeScaleFlag)
      .operation("ResetTyper", &TypewritterEffectNew::ResetTyper)
      .operation("DisablePanel", &TypewritterEffectNew::DisablePanel);

  // Registers fields only, so no operation of a card can be called by name through this entry.
  registry.component<ChapterCard>("ChapterCard")
      .field("chapter", &ChapterCard::chapter)
      .field("menu", &ChapterCard::menu)
      .field("lockBadge", &ChapterCard::lockBadge)
      .field("statusText", &ChapterCard::statusText)
      .field("progressBar", &ChapterCard::progressBar)
      .field("cardImage", &ChapterCard::cardImage)
      .field("lockedColor", &ChapterCard::lockedColor)
      .field("openColor", &ChapterCard::openColor)
      .field("clearedColor", &ChapterCard::clearedColor);

  registry.component<DisableUiAfterSomeTIme>("DisableUiAfterSomeTIme")
      .field("timeToArrive", &DisableUiAfterSomeTIme::timeToArrive)
      .operation("DisableObject", &DisableUiAfterSomeTIme::DisableObject);

  // A HUD set through this field spares on_enable() its search, which runs only while the handle
  // is empty.
  registry.component<OnEnablePauseMenu>("OnEnablePauseMenu")
      .field("gamePlayHud", &OnEnablePauseMenu::gamePlayHud);

  // Has no operations, because the work is done in the on_enable and on_disable overrides.
  // Whatever scale is in force, such as the 0 of UI_Controller::Pause() or the typewriter's 0.02,
  // is replaced by 1 and not remembered.
  registry.component<TimeScaleOnDisableEnable>("TimeScaleOnDisableEnable")
      .field("onEnableFlag", &TimeScaleOnDisableEnable::onEnableFlag)
      .field("onDisableFlag", &TimeScaleOnDisableEnable::onDisableFlag);

  // StartMove flies the element from wherever it stands. fly_from, which places it first, has no
  // entry and is reached through the CoinFlight interface, as is the coin-bar picture, although
  // goldBarImages itself is a field here.
  registry.component<MoveUiElemetToCorners>("MoveUiElemetToCorners")
      .field("targetPosition", &MoveUiElemetToCorners::targetPosition)
      .field("timeToArrive", &MoveUiElemetToCorners::timeToArrive)
      .field("goldBarImages", &MoveUiElemetToCorners::goldBarImages)
      .operation("StartMove", &MoveUiElemetToCorners::StartMove);

  // The plain and the Scaled sizes, such as fontSize and fontSizeScaled, are independent entries:
  // setting one does not change its partner. There are no operations; the fps framework gets at
  // this component through the pause_menu hook below, which finds it by type and not by this name.
  registry.component<FPS_MainMenu1>("FPS_MainMenu1")
      .field("useMainMenu", &FPS_MainMenu1::useMainMenu)
      .field("scaleWithScreenSize", &FPS_MainMenu1::scaleWithScreenSize)
      .field("NpcGroups", &FPS_MainMenu1::NpcGroups)
      .field("font", &FPS_MainMenu1::font)
      .field("GuiTint", &FPS_MainMenu1::GuiTint)
      .field("btnTextColor", &FPS_MainMenu1::btnTextColor)
      .field("btnActiveTextColor", &FPS_MainMenu1::btnActiveTextColor)
      .field("fontSizeScaled", &FPS_MainMenu1::fontSizeScaled)
      .field("titleFontSizeScaled", &FPS_MainMenu1::titleFontSizeScaled)
      .field("fontSize", &FPS_MainMenu1::fontSize)
      .field("titleFontSize", &FPS_MainMenu1::titleFontSize)
      .field("menuPosV", &FPS_MainMenu1::menuPosV)
      .field("menuPosH", &FPS_MainMenu1::menuPosH)
      .field("buttonHeight", &FPS_MainMenu1::buttonHeight)
      .field("buttonWidth", &FPS_MainMenu1::buttonWidth)
      .field("buttonHeightScaled", &FPS_MainMenu1::buttonHeightScaled)
      .field("buttonWidthScaled", &FPS_MainMenu1::buttonWidthScaled)
      .field("buttonSpacing", &FPS_MainMenu1::buttonSpacing)
      .field("buttonClickFx", &FPS_MainMenu1::buttonClickFx)
      .field("buttonFxVol", &FPS_MainMenu1::buttonFxVol)
      .field("invulClickFx", &FPS_MainMenu1::invulClickFx)
      .field("invulFxVol", &FPS_MainMenu1::invulFxVol)
      .field("giveAllClickFx", &FPS_MainMenu1::giveAllClickFx)
      .field("giveAllFxVol", &FPS_MainMenu1::giveAllFxVol)
      .field("beepClickFx", &FPS_MainMenu1::beepClickFx)
      .field("beepFxVol", &FPS_MainMenu1::beepFxVol);

  registry.component<FX>("FX").field("fx", &FX::fx);

  // The level's components reach these through GameReferences, as the interfaces of level/level_ui.h.
  GameReferences::set_level_ui_types({.hud = engine::type_key_of<GamePlayHud>(),
                                      .dialogue = engine::type_key_of<UI_Controller>(),
                                      .coin_flight = engine::type_key_of<MoveUiElemetToCorners>()});
  // The dynamic_cast gives null both when there is no HUD and when the object found is not a
  // GamePlayHud, so callers have to test the result. It needs the full class definition, hence the
  // include of ui/GamePlayHud.h.
  fps::game_hooks().hud = []() -> fps::HudHook* {
    return dynamic_cast<GamePlayHud*>(GameReferences::_GamePlayHud());
  };
  // has_current() is asked first so that World::current() is reached only while a world exists.
  // Null therefore means either no world or no FPS_MainMenu1 found in it, and the caller cannot
  // tell which.
  fps::game_hooks().pause_menu = []() -> engine::Component* {
    return engine::World::has_current() ? engine::World::current().find_first_of_type<FPS_MainMenu1>()
                                        : nullptr;
  };
}

}  // namespace hm::game
