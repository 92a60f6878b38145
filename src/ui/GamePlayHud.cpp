/*
 * Builds the playable level from the stored level number and then runs the in-level screens.
 * Creation clones the chapter's environment and bakes navigation for upcoming levels; the first
 * frame restores weapons, resets time and clones the level template. From then on the methods
 * answer buttons, the level's own code and the weapon framework, sharing the preference store and
 * the world clock. Progress between scenes travels through the stored level alone, so it must be
 * written before or together with a scene load.
 */
#include "ui/GamePlayHud.h"

#include <array>
#include <cstddef>

#include "level/GameReferences.h"
#include "level/LevelController.h"
#include "level/PlayerReferences.h"
#include "platform/animation/animator.h"
#include "platform/app/application.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/net/open_url_hook.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progress/chapter_table.h"
#include "progress/player_pref_level_controllers.h"
#include "progress/pref_keys.h"

namespace hm::game {
namespace {

using engine::Log;
using engine::ObjectHandle;

void set_active(const ObjectHandle& object, bool active) {
  if (engine::GameObject* o = object.get()) o->set_active(active);
}

// The trigger name is shared by the on-screen button animators, so each of their controllers needs
// a trigger called "animate". An empty handle is skipped.
void fire_animate(const engine::Handle<animation::Animator>& animator) {
  if (animation::Animator* a = animator.get()) a->set_trigger("animate");
}

prefs::PreferenceStore& store() {
  return prefs::PreferenceStore::current();
}

// Which environment belongs to a level: its chapter's, up to the last level that has one.
int environment_of_level(int level) {
  // The -1 means the level has no environment; CheckEnvironmentToLoad treats it as nothing to do,
  // not as an error.
  return level <= kLastLevelWithEnvironment ? chapter_of_level(level) : -1;
}

// The next chapter's scene after the last level of a chapter that another follows; null otherwise.
const char* next_chapter_scene(int level) {
  if (!ends_chapter_before_another(level)) return nullptr;
  // Adding 1 stays inside the table only because the check above has returned for a level with no
  // chapter after it.
  return kChapters[static_cast<std::size_t>(chapter_of_level(level)) + 1].scene.data();
}

// Reticle scales used by aim_ray_hit: full size over flesh, 78 percent of it over anything else.
constexpr float kFleshReticleScale = 1.0f;
constexpr float kOtherReticleScale = 0.78f;

}  // namespace

// --- Creation and the level build -----------------------------------------------------------------

void GamePlayHud::check_references(engine::ReferenceCheck& report) const {
  // The count is checked apart from the entries: a short list can be fully set, and a list of the
  // right length can still hold an empty entry.
  if (Levels.size() != static_cast<std::size_t>(kLevelCount)) {
    report.broken("Levels", "holds " + std::to_string(Levels.size()) + " levels; the chapters have " +
                                std::to_string(kLevelCount));
  }
  report.every_entry_set("Levels", Levels);
  if (Environments.size() != kChapters.size()) {
    report.broken("Environments", "holds " + std::to_string(Environments.size()) +
                                      " environments; there is one for each of the " +
                                      std::to_string(kChapters.size()) + " chapters");
  }
  report.every_entry_set("Environments", Environments);
}

void GamePlayHud::awake() {
  CheckEnvironmentToLoad();
  BakeLaterLevelsAhead();
}

// The navigation meshes of the levels this scene goes on to after the first are built now, while it
// loads, so that a level swap later on does not build one in its frame.
void GamePlayHud::BakeLaterLevelsAhead() const {
  // The walk starts at the stored level but bakes only level + 1 onward, since the stored level
  // itself is cloned by start. If levels 3 to 5 end a chapter and the stored level is 3, it bakes
  // 4 and 5, then stops at 5 because the next level belongs to another scene. In a chapter with no
  // successor, the size of Levels ends the loop. An empty entry is passed over without ending it.
  const int first = PlayerPrefLevelControllers::GetCurrentLevel();
  if (first < 0) return;
  for (int level = first; next_chapter_scene(level) == nullptr; ++level) {
    const auto next = static_cast<std::size_t>(level + 1);
    if (next >= Levels.size()) return;
    if (const engine::GameObject* source = Levels[next].get())
      navigation::NavMeshSurface::bake_ahead(*source);
  }
}

void GamePlayHud::start() {
  const int level = PlayerPrefLevelControllers::GetCurrentLevel();
  if (level >= 1) set_active(cross_sign, false);
  // A value of 1 turns on the weapon-change hint. Once before_weapon_switch has written 2, this
  // test fails on later starts and the hint is not enabled here again.
  if (store().get_int(PrefKeys::weapon_button, 0) == 1) {
    if (animation::Animator* hint = change_weapon.get()) hint->set_enabled(true);
  }
  RestoreOwnedWeapons();
  if (store().get_int(PrefKeys::pick_weapon, 0) == 1) {
    if (engine::Component* assigner = GameReferences::Weapon_Assigner()) {
      assigner->call("AssignWeaponToPlayer", store().get_int(PrefKeys::FirstPriorityWeaponNumber, 0));
    }
  }
  SetTimeScale(1.0f);
  playerReferences = world().find_first_of_type<PlayerReferences>();

  // The order of the tests matters: a negative level must be refused before the cast to an
  // unsigned type, and the size checked before the entry is read.
  if (level < 0 || static_cast<std::size_t>(level) >= Levels.size() || !Levels[level]) {
    Log::error("GamePlayHud: level " + std::to_string(level) + " has no template; nothing is built");
    return;
  }
  world().clone(*Levels[level].get(), engine::Vec3::zero(), engine::Quat::identity());
}

// Marks owned every weapon slot whose number is one of the three remembered weapon numbers.
void GamePlayHud::RestoreOwnedWeapons() const {
  // The inventory is reached in steps from the tagged camera through its rig to the weapon root. A
  // break at any step leaves the pointer null, and the method then returns without touching a
  // slot.
  engine::GameObject* camera = world().find_with_tag("MainCamera");
  auto* rig = camera != nullptr ? camera->get_component<fps::CameraRigHook>() : nullptr;
  engine::GameObject* root = rig != nullptr ? rig->weapon_root_object() : nullptr;
  auto* inventory = root != nullptr ? root->get_component<fps::WeaponInventoryHook>() : nullptr;
  if (inventory == nullptr) return;
  std::array<int, PrefKeys::PriorityWeaponNumbers.size()> remembered{};
  for (std::size_t k = 0; k < remembered.size(); ++k) {
    remembered[k] = store().get_int(PrefKeys::PriorityWeaponNumbers[k], 0);
  }
  // Ownership is only ever added: slots that match no remembered number keep the state they had. A
  // key that was never written reads as 0 and so matches a slot numbered 0.
  for (std::size_t i = 0; i < inventory->slot_count(); ++i) {
    fps::WeaponSlotHook* slot = inventory->slot(i);
    if (slot == nullptr) continue;
    for (const int number : remembered) {
      if (slot->weapon_number() == number) slot->set_owned(true);
    }
  }
}

// --- Operations -----------------------------------------------------------------------------------

void GamePlayHud::CheckEnvironmentToLoad() {
  // Two outcomes clone nothing: a level without an environment returns silently, while a chapter
  // whose template is absent or empty is logged as an error.
  const int chapter = environment_of_level(PlayerPrefLevelControllers::GetCurrentLevel());
  if (chapter < 0) return;
  if (static_cast<std::size_t>(chapter) >= Environments.size() || !Environments[chapter]) {
    Log::error("GamePlayHud: environment " + std::to_string(chapter) + " has no template; nothing is cloned");
    return;
  }
  world().clone(*Environments[chapter].get());
}

void GamePlayHud::AnimateButton(engine::Handle<animation::Animator> animator) {
  fire_animate(animator);
}
void GamePlayHud::AnimateJumpButton() {
  fire_animate(UiButtonJump);
}
void GamePlayHud::AnimateInventoryButton() {
  fire_animate(UiButtonInventory);
}
void GamePlayHud::AnimateAttackRButton() {
  fire_animate(UiButtonAttackRight);
}
void GamePlayHud::AnimateAttackLButton() {
  fire_animate(UiButtonAttackLeft);
}
void GamePlayHud::AnimateBuyButton() {
  fire_animate(UiButtonBuy);
}
void GamePlayHud::AnimateDefenceButton() {
  fire_animate(UiButtonDefence);
}

void GamePlayHud::SetFirstTimeCounter() {
  store().set_int(PrefKeys::isFirstTime, 0);
}

// Loads the stored sensitivities into the sliders, with the default from the key's own definition
// when nothing is stored. The two setters below carry values the other way, reading the slider
// they are handed rather than these members.
void GamePlayHud::SettingsPanelUpdate() {
  constexpr float kDefault = float_default_of(PrefKeys::CamSensitivityHorizontal);
  if (ui::Slider* s = sensivityHorizontalSlider.get()) {
    s->set_value(store().get_float(PrefKeys::CamSensitivityHorizontal, kDefault));
  }
  if (ui::Slider* s = sensivityVerticalSlider.get()) {
    s->set_value(store().get_float(PrefKeys::CamSensitivityVertical,
                                   float_default_of(PrefKeys::CamSensitivityVertical)));
  }
}

void GamePlayHud::SetMoveSensitivityHorizontal(engine::Handle<ui::Slider> horizontalSlider) {
  if (ui::Slider* s = horizontalSlider.get())
    store().set_float(PrefKeys::CamSensitivityHorizontal, s->value());
}

void GamePlayHud::SetMoveSensitivityVertical(engine::Handle<ui::Slider> verticalSlider) {
  if (ui::Slider* s = verticalSlider.get()) store().set_float(PrefKeys::CamSensitivityVertical, s->value());
}

void GamePlayHud::SetFlagMounted() {
  isHorseMounted = true;
}
void GamePlayHud::SetFlagUnMounted() {
  isHorseMounted = false;
}

// Closes the tutorial pop-up and lets time run again. before_automatic_shot hides the same two
// objects but leaves the clock and the aim animator alone.
void GamePlayHud::Cross() {
  world().clock().set_time_scale(1.0f);
  if (animation::Animator* a = aim_animator.get()) a->set_enabled(false);
  set_active(Totutrial_Text, false);
  set_active(aimnate_image, false);
}

void GamePlayHud::SetTimeScale(float timeScaleToSet) {
  world().clock().set_time_scale(timeScaleToSet);
  // The callback is named as text, so renaming InvokeTimeScale means changing this string too.
  invoke("InvokeTimeScale", 1.0f);
}

// Sets the clock directly: going through SetTimeScale would schedule this callback again each time
// it ran.
void GamePlayHud::InvokeTimeScale() {
  world().clock().set_time_scale(1.0f);
}

void GamePlayHud::wait() {
  // The cast yields null both for an empty handle and for a component that is not a weapon slot,
  // so one test covers both.
  if (auto* weapon = dynamic_cast<fps::WeaponSlotHook*>(weapons.get())) weapon->set_owned(true);
}

void GamePlayHud::FadeInFadeOutFunc() {
  engine::GameObject* fade = fadeInFadeOutCanvas.get();
  if (fade == nullptr) return;
  Log::info("fade");
  world().clone(*fade);
}

void GamePlayHud::next() {
  world().clock().set_time_scale(1.0f);
  // The scene is worked out from the level just finished, so this must come before IncreaseLevel.
  // Inside a chapter the result is null; then only the clock is reset and the stored level stays
  // as it is.
  const char* scene = next_chapter_scene(PlayerPrefLevelControllers::GetCurrentLevel());
  // The level is raised only when the load was accepted, so a missing scene cannot leave the stored
  // level pointing into a chapter that was never loaded.
  if (scene != nullptr && world().load_scene(scene)) PlayerPrefLevelControllers::IncreaseLevel();
}

// Removes the whole store, not just progress. With cutsecne gone it reads as 0, so aim_ray_hit and
// before_automatic_shot return early until it is set to 1 again.
void GamePlayHud::ClearPlayPrefs() {
  store().delete_all();
}

void GamePlayHud::levelcomplete() {
  set_active(levelcompletes, true);
  // At this scale one second of game time takes a million real seconds, so waits counted in game
  // time practically stop. Cross, next and SetTimeScale each write a new scale.
  world().clock().set_time_scale(kLevelCompleteTimeScale);
}

// Starts the timed hiding of the wasted screen, then passes the failure to the level controller if
// the scene has one. Showing that screen is a separate call, WastedSetActive.
void GamePlayHud::LevelFailed() {
  start_sequence(Wasted());
  if (LevelController* controller = world().find_first_of_type<LevelController>()) controller->LevelFailed();
}

engine::Sequence GamePlayHud::Wasted() {
  co_await engine::wait_seconds(2.0f);
  // Tested after the wait because the object may have been destroyed during those two seconds.
  if (!wasted) {
    Log::error("WastedNull");
    co_return;
  }
  set_active(wasted, false);
}

void GamePlayHud::WastedSetActive() {
  set_active(wasted, true);
}

void GamePlayHud::ResumeFreePlayMode(int coinsToPay) {
  engine::GameObject* message = wastedText.get();
  // The payment is attempted whether or not the message object exists. Success closes the panel
  // that is the message's parent; refusal leaves the panel open and replaces its text.
  if (PlayerPrefLevelControllers::DecreaseCoinsCount(coinsToPay)) {
    if (message != nullptr) set_active(message->transform().parent(), false);
  } else if (message != nullptr) {
    if (ui::Text* text = message->get_component<ui::Text>()) text->set_text(kNotEnoughCoins);
  }
}

void GamePlayHud::rateus() {
  set_active(rateuspanel, true);
}

// Records the answer before leaving for the store page. The prompt stays open; Later is what hides
// it.
void GamePlayHud::RateUs() {
  store().set_int(PrefKeys::rateUs, 1);
  net::open_url("market://details?id=" + std::string(app::Application::identifier()));
}

void GamePlayHud::Later() {
  set_active(rateuspanel, false);
}

void GamePlayHud::LoadSceneAsync(const std::string& sceneName) {
  world().load_scene(sceneName);
}

// Reloading creates a new HUD, which reads the stored level again, so an unchanged level number
// rebuilds the same level from its template.
void GamePlayHud::LoadCurrentSceneAsync() {
  world().load_scene(world().active_scene_name());
}

// --- The framework's weapon and weapon-inventory updates ----------------------------------------

void GamePlayHud::aim_ray_hit(bool flesh) {
  // The reticle keeps its current scale unless cutsecne is stored as 1; a missing key counts as 0.
  if (store().get_int(PrefKeys::cutsecne, 0) != 1) return;
  engine::GameObject* reticle = rectile_size.get();
  if (reticle == nullptr) return;
  const float scale = flesh ? kFleshReticleScale : kOtherReticleScale;
  reticle->transform().set_local_scale({scale, scale, scale});
}

void GamePlayHud::before_automatic_shot() {
  if (store().get_int(PrefKeys::cutsecne, 0) != 1) return;
  set_active(Totutrial_Text, false);
  set_active(aimnate_image, false);
}

void GamePlayHud::before_weapon_switch() {
  if (animation::Animator* hint = change_weapon.get()) hint->set_enabled(false);
  // The hint is switched off on each switch, but it is marked as done only when pick_weapon is 1.
  // Otherwise weapon_button keeps its value, and a stored 1 brings the hint back at the next
  // start.
  if (store().get_int(PrefKeys::pick_weapon, 0) == 1) store().set_int(PrefKeys::weapon_button, 2);
}

}  // namespace hm::game
