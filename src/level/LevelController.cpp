/*
 * Drives a level from placing the player to swapping in the next level template. Start prepares
 * the counter, HUD, slider and opening; kills, pickups, chats and the final point then report
 * through the public operations. Every win path must first pass BeginLevelEnd, and most go on to
 * LoadNextLevel, which clones the next template and destroys this object, while a chapter end goes
 * to the HUD instead. The stored level number, read through PlayerPrefLevelControllers, decides
 * which template follows and when the game is over.
 */
#include "level/LevelController.h"

#include <charconv>
#include <cstddef>

#include "level/GameReferences.h"
#include "level/OnTriggerReaction.h"
#include "level/PlayerReferences.h"
#include "platform/engine/log.h"
#include "platform/engine/template_ref.h"
#include "platform/engine/world.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progress/chapter_table.h"
#include "progress/player_pref_level_controllers.h"
#include "progress/pref_keys.h"
#include "progress/saturating_int.h"

namespace hm::game {
namespace {

using engine::Log;
using engine::ObjectHandle;
using engine::Sequence;

void set_active(const ObjectHandle& object, bool active) {
  if (engine::GameObject* o = object.get()) o->set_active(active);
}

// A count as the game prints a float: a whole number without decimals, "-1" below zero.
void write_count(ui::Text& text, float count) {
  char digits[32];
  // std::to_chars gives the shortest text that reads back as the same float, so 7.0f becomes "7".
  // It writes no terminator, which is why the string is built up to the returned pointer.
  const auto result = std::to_chars(digits, digits + sizeof digits, count);
  text.set_text(std::string(digits, result.ptr));
}

constexpr int kRateUsFromLevel = 5;
constexpr float kEndSlowMotion = 0.2f;

}  // namespace

// --- Level start ----------------------------------------------------------------------------------

void LevelController::start() {
  const int level = PlayerPrefLevelControllers::GetCurrentLevel();
  LevelHud* const levelHud = GameReferences::_GamePlayHud();
  // LevelHud is an interface, so it is cast to its component to be held in a handle that notices
  // when the HUD is destroyed; hud() casts back.
  gamePlayHud = engine::Handle<engine::Component>(dynamic_cast<engine::Component*>(levelHud));
  // From level 1 on a missing HUD stops the start right here. At level 0 the zombie counter is
  // still set and written before the later check stops it.
  if (level >= 1) {
    if (levelHud == nullptr) {
      Log::error("LevelController: no GamePlayHud in the scene; the level start stops");
      return;
    }
    set_active(levelHud->tutorial_close_sign(), false);
  }

  currentLeftZombie = static_cast<float>(maxZombies);
  if (!ShowZombiesLeft()) return;

  if (levelHud == nullptr) {
    Log::error("LevelController: no GamePlayHud in the scene; the level start stops");
    return;
  }

  // Each failed check from here on returns at once, so the fade, the slider and the objective that
  // follow are skipped as well.
  Mainplayerposition = world().find_with_tag("Player");
  if (!Mainplayerposition) {
    Log::error("LevelController: no object tagged \"Player\"; the level start stops");
    return;
  }
  if (!playerPosition) {
    Log::error("LevelController: playerPosition is not set; the level start stops");
    return;
  }
  engine::Transform& player = Mainplayerposition->transform();
  player.set_position(playerPosition->transform().position());
  player.set_rotation(playerPosition->transform().rotation());

  // An absent preference reads as 0, so the HUD is asked at every start from level 5 on until a
  // nonzero value is stored.
  if (level >= kRateUsFromLevel && prefs::PreferenceStore::current().get_int(PrefKeys::rateUs, 0) == 0) {
    levelHud->rateus();
  }

  // With a cutscene the HUD stays hidden until CutSceneWalkThrough shows it again. Both branches
  // continue with the slider and the objective below without waiting.
  if (dependOnCutScene) {
    set_active(levelHud->hud_root(), false);
    start_sequence(CutSceneWalkThrough(cutSceneTime));
  } else {
    levelHud->FadeInFadeOutFunc();
    if (PlayerReferences* references = GameReferences::_PlayerReferences())
      set_active(references->player, true);
    set_active(levelHud->hud_root(), true);
  }

  if (isSliderNeeded) {
    if (!zombieWaveSlider) {
      Log::error("LevelController: zombieWaveSlider is not set; the level start stops");
      return;
    }
    UpdateSlider();
  } else if (ui::Slider* slider = zombieWaveSlider.get()) {
    if (engine::GameObject* panel = slider->transform().parent().get()) {
      world().destroy(*panel);
      // Once the panel is destroyed the slider handle reads as empty, like one that was never set.
      // This flag lets EnemyKilled tell the two apart.
      sliderPanelRemoved = true;
    }
  }

  if (isObjectiveOnStart) {
    if (LevelDialogue* dialogue = GameReferences::UIController()) {
      start_sequence(dialogue->ShowChatWindow(objectString));
    }
  }
}

// --- Operations -----------------------------------------------------------------------------------

void LevelController::EnemyKilled() {
  // The counter is not clamped: a kill after the last zombie shows "-1", and BeginLevelEnd keeps
  // it from ending the level twice.
  currentLeftZombie -= 1.0f;
  if (!ShowZombiesLeft()) return;
  // A level without a wave slider removed the slider's panel at start; its kills still count.
  if (!zombieWaveSlider && !sliderPanelRemoved) {
    Log::error("LevelController: zombieWaveSlider is not set; the kill is not counted as a task");
    return;
  }
  UpdateSlider();
  OneTaskCompleted();
}

// Sets the share of zombies left: with 8 at the start and 6 remaining the value is 0.75. A missing
// slider is normal here, since levels without one still count kills.
void LevelController::UpdateSlider() {
  ui::Slider* slider = zombieWaveSlider.get();
  if (slider == nullptr) return;
  // A level without zombies shows an empty wave instead of dividing by zero.
  slider->set_value(maxZombies != 0 ? currentLeftZombie / static_cast<float>(maxZombies) : 0.0f);
}

void LevelController::OneTaskCompleted() {
  // The zombie rule is tested first, so with both flags set the pickup count is left untouched.
  // With neither set, a completed task changes nothing here.
  if (dependOnZombiesKill) {
    if (currentLeftZombie > 0.0f) return;
    const int level = PlayerPrefLevelControllers::GetCurrentLevel();
    // Claimed before the chapter test, so the chapter-end panel is also raised only once.
    if (!BeginLevelEnd()) return;
    if (ends_chapter_before_another(level)) {
      nextscene();
      return;
    }
    start_sequence(LoadNextLevel(4.0f));
  } else if (dependOnPickups) {
    // With 3 items the calls leave 2, 1 and then 0, and the third one ends the level. The
    // saturating step stops at the smallest int instead of overflowing.
    itemsToPickCount = saturating_add(itemsToPickCount, -1);
    if (itemsToPickCount > 0) return;
    if (!BeginLevelEnd()) return;
    start_sequence(LoadNextLevel(4.0f));
  }
}

void LevelController::check_references(engine::ReferenceCheck& report) const {
  if (!dependOnChat) return;
  // The dialogue window counts one chat down each time a chat trigger's lines are closed.
  int chats = 0;
  for (const OnTriggerReaction* trigger : game_object().get_components_in_children<OnTriggerReaction>(true)) {
    if (trigger->ShowsChat() && !trigger->chatToShow.empty()) ++chats;
  }
  // Two chat triggers with lines and a totalChatCounts of 3 are reported, because closing both
  // chats would leave the count at 1. Zero triggers are reported even when the count is also zero.
  if (totalChatCounts != chats || chats == 0) {
    report.broken("totalChatCounts", "the level ends on its chats and counts " +
                                         std::to_string(totalChatCounts) + ", but " + std::to_string(chats) +
                                         " chat triggers with lines are below it");
  }
}

// Loads nothing itself: at a chapter end it passes control to the HUD, and no next template is
// cloned.
void LevelController::nextscene() {
  if (LevelHud* levelHud = hud()) levelHud->levelcomplete();
}

void LevelController::FinalPositionArrived() {
  FinalPositionArrived(4.0f);
}

void LevelController::FinalPositionArrived(float wait) {
  // A repeated arrival stops here, before it can start a second fade or a second sequence.
  if (!BeginLevelEnd()) return;
  if (LevelHud* levelHud = hud()) levelHud->FadeInFadeOutFunc();
  start_sequence(LoadNextLevel(wait));
}

void LevelController::ChatLevelComplete() {
  FinalPositionArrived(4.0f);
}

void LevelController::LevelWin() {
  if (!BeginLevelEnd()) return;
  start_sequence(LoadNextLevel(2.0f));
}

void LevelController::LevelFailed() {
  if (LevelHud* levelHud = hud()) levelHud->FadeInFadeOutFunc();
  start_sequence(LoadCurrentLevel(2.0f));
}

// --- Timed sequences ------------------------------------------------------------------------------
// Every sequence runs on this controller, so it ends when the level object is destroyed; `this` is
// therefore alive at every resume. Other objects are reached through handles after each wait.

Sequence LevelController::LoadNextLevel(float waitTime) {
  if (PlayerPrefLevelControllers::GetCurrentLevel() == kLastLevel) {
    set_active(gameEndTheme, true);
    start_sequence(EndGame());
    // The save is reset before the wait, since this sequence does not live to the end of it.
    PlayerPrefLevelControllers::SetCurrentLevel(0);
    // EndGame stops all sequences of this controller after 1 second of game time, inside this
    // 5-second wait, so at the last level the code below is not reached.
    co_await engine::wait_seconds(5.0f);
  }

  if (LevelHud* levelHud = hud()) levelHud->FadeInFadeOutFunc();
  co_await engine::wait_seconds(waitTime);

  PlayerPrefLevelControllers::IncreaseLevel();
  const int next = PlayerPrefLevelControllers::GetCurrentLevel();
  // The HUD is fetched again because it may have been destroyed during the wait.
  const LevelHud* levelHud = hud();
  if (levelHud == nullptr) {
    Log::error("LevelController: the HUD is gone; the next level is not built");
    co_return;
  }
  const std::vector<engine::TemplateRef>& levels = levelHud->level_templates();
  // The range is checked before the entry is read: with 20 templates, 19 is accepted and 20 is
  // refused. An empty entry is refused too, and this level then stays in place.
  if (next < 0 || static_cast<std::size_t>(next) >= levels.size() ||
      !levels[static_cast<std::size_t>(next)]) {
    Log::error("LevelController: level " + std::to_string(next) + " has no template; the level stays");
    co_return;
  }
  world().clone(*levels[static_cast<std::size_t>(next)].get(), engine::Vec3::zero(),
                engine::Quat::identity());
  // Comes last because this sequence runs on the object being destroyed.
  world().destroy(game_object());
}

Sequence LevelController::CutSceneWalkThrough(float /*waitTime*/) {
  if (LevelHud* levelHud = hud()) set_active(levelHud->movement_controls(), false);
  set_active(cutScene, true);
  set_active(afterCutScene, false);
  // The fade takes up the last second of the cutscene: with cutSceneTime at 10 it starts after 9
  // seconds, and the objects are swapped at 10.
  co_await engine::wait_seconds(cutSceneTime - 1.0f);

  if (LevelHud* levelHud = hud()) levelHud->FadeInFadeOutFunc();
  co_await engine::wait_seconds(1.0f);

  set_active(cutScene, false);
  set_active(afterCutScene, true);
  const LevelHud* levelHud = hud();
  if (levelHud == nullptr) co_return;
  set_active(levelHud->movement_controls(), true);
  set_active(levelHud->hud_root(), true);

  const int level = PlayerPrefLevelControllers::GetCurrentLevel();
  // With 20 templates this holds for level 19. The sign test is needed because -1 wraps round to 0
  // after the addition and would match an empty list.
  if (static_cast<std::size_t>(level) + 1 == levelHud->level_templates().size() &&
      level >= 0) {  // the last template
    set_active(gameEndTheme, true);
    start_sequence(EndGame());
    // The game is over, as at the end of the last level's win: the save starts again from the first
    // level instead of going back into the last one.
    PlayerPrefLevelControllers::SetCurrentLevel(0);
    co_await engine::wait_seconds(5.0f);
  }
}

Sequence LevelController::EndGame() {
  world().clock().set_time_scale(kEndSlowMotion);
  co_await engine::wait_seconds(1.0f);  // 5 seconds of real time at this scale
  if (LevelHud* levelHud = hud()) levelHud->LoadSceneAsync("MainMenu");
  // Also ends the sequence that started this one, which is still in its 5-second wait.
  stop_all_sequences();
}

Sequence LevelController::LoadCurrentLevel(float waitTime) {
  co_await engine::wait_seconds(waitTime);
}

// --- Helpers --------------------------------------------------------------------------------------

LevelHud* LevelController::hud() const {
  // Gives null once the HUD has been destroyed or when none was found at start, so callers test
  // the result each time.
  return dynamic_cast<LevelHud*>(gamePlayHud.get());
}

// Nothing resets the latch; the next level starts with a fresh one because it is a new clone with
// its own controller.
bool LevelController::BeginLevelEnd() {
  if (levelEndStarted) return false;
  levelEndStarted = true;
  return true;
}

// Callers stop on false, so a level without the counter text neither finishes its start nor counts
// a kill as a task.
bool LevelController::ShowZombiesLeft() {
  ui::Text* text = no_of_zombies.get();
  if (text == nullptr) {
    Log::error("LevelController: no_of_zombies is not set");
    return false;
  }
  write_count(*text, currentLeftZombie);
  return true;
}

}  // namespace hm::game
