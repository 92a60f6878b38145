#pragma once
// Runs one level from start to end: places the player, plays the opening (a cutscene, or a fade with
// the player and HUD shown at once), shows the opening objective, keeps the zombie counter and its
// slider, counts completed tasks and, on a win, replaces its own level with the next template.
// Each level template carries one LevelController on its root object.
//
// All waits are in seconds of game time, so the time scale stretches them.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/reference_check.h"
#include "platform/engine/sequence.h"

namespace hm::ui {
class Slider;
class Text;
}  // namespace hm::ui

namespace hm::game {

class LevelHud;

class LevelController : public engine::Component {
 public:
  engine::ObjectHandle Mainplayerposition;  // the object tagged "Player", found at start
  bool dependOnCutScene = false;
  float cutSceneTime = 0.0f;  // length of the cutscene, seconds of game time
  engine::ObjectHandle cutScene;
  engine::ObjectHandle afterCutScene;
  bool dependOnFinalPointArrival = false;  // read by nothing: the final point ends any level
  bool dependOnChat = false;
  bool isObjectiveOnStart = false;
  std::string objectString;
  int totalChatCounts = 0;  // chats still to read; the dialogue window lowers it
  bool dependOnZombiesKill = false;
  bool dependOnPickups = false;
  int itemsToPickCount = 0;
  engine::ObjectHandle playerPosition;  // the start point: position and rotation for the player
  engine::Handle<engine::Component>
      gamePlayHud;  // the HUD (a LevelHud), found at start through GameReferences
  engine::ObjectHandle gameEndTheme;
  bool isSliderNeeded = true;
  engine::Handle<ui::Slider> zombieWaveSlider;  // its parent object is the slider's whole panel
  int maxZombies = 0;
  engine::Handle<ui::Text> no_of_zombies;

  void start() override;  // the level start

  void EnemyKilled();
  void UpdateSlider();
  void OneTaskCompleted();
  void nextscene();
  void FinalPositionArrived();
  void FinalPositionArrived(float wait);  // seconds of game time before the next level
  void ChatLevelComplete();
  void LevelWin();
  void LevelFailed();
  // The asset check: a level that ends on its chats counts as many as the chat triggers below it.
  void check_references(engine::ReferenceCheck& report) const;

  // Waits `waitTime` seconds after the fade, then raises the stored level, clones its template and
  // removes this level. At level 19 the game ends instead.
  engine::Sequence LoadNextLevel(float waitTime);
  // Plays the cutscene for `cutSceneTime` seconds; ignores its argument.
  engine::Sequence CutSceneWalkThrough(float waitTime);
  // Slows time to 0.2, and after 1 second of game time returns to the main menu and stops every
  // sequence of this controller.
  engine::Sequence EndGame();
  engine::Sequence LoadCurrentLevel(float waitTime);

 private:
  LevelHud* hud() const;   // the HUD found at start, while it lives
  bool ShowZombiesLeft();  // false, with an error line, when no_of_zombies is not set
  // True the first time a win path asks to end this level, false ever after: a kill after the win (a
  // grenade killing two) or a second trigger would otherwise raise the stored level again and clone a
  // second next level while the first waits.
  bool BeginLevelEnd();

  float currentLeftZombie = 0.0f;   // zombies left
  bool sliderPanelRemoved = false;  // the start removed the slider's panel (isSliderNeeded off)
  bool levelEndStarted = false;     // a win path has begun: the next-level sequence or the chapter-end panel
};

}  // namespace hm::game
