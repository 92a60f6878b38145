#pragma once
// The registry of the level scene's singletons. Each property searches the loaded scenes the first
// time it is asked, keeps what it found, and answers from that afterwards. A kept object that has been
// destroyed (by a scene load, or a level replacing itself) reads as empty and is searched for again;
// a search that finds nothing keeps nothing, so the next access searches again. Nothing clears the
// caches: they live as long as the process.
//
// The weapon assigner is found by its registered type name, so the registry answers as soon as that
// component exists, and answers nothing before. The HUD, the dialogue window and the coin's flight
// are found by the types the UI names (set_level_ui_types) and answered as this folder's interfaces.

#include <string_view>

#include "level/level_ui.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace hm::fps {
class PlayerVitals;
}
namespace hm::render {
class Camera;
}

namespace hm::game {

class PlayerReferences;

class GameReferences {
 public:
  GameReferences() = delete;

  static fps::PlayerVitals* LocalPlayer();
  static LevelDialogue* UIController();
  static engine::Component* Weapon_Assigner();  // the first "WeaponAssigner" component
  static CoinFlight* _MoveUiElemetToCorners();
  // The camera of the object tagged "MainCamera"; nothing when that object has no camera.
  static render::Camera* _MainCamera();
  static LevelHud* _GamePlayHud();
  static PlayerReferences* _PlayerReferences();

  // The UI's component types behind the interfaces of level_ui.h; until set, those answer nothing.
  static void set_level_ui_types(const LevelUiTypes& types) { uiTypes = types; }

  // Starts the coin's flight to its corner from `initialPosition` (a screen point); nothing happens
  // when the scene has no corner mover.
  static void GoldPickedUp(engine::Vec3 initialPosition);

  // The first component, on an active object, whose registered type name is `type_name`; null when
  // none exists or no type of that name is registered. Backed by the engine's per-type index.
  static engine::Component* FirstComponentNamed(std::string_view type_name);

 private:
  static inline engine::Handle<engine::Component> m_Player;
  static inline engine::Handle<engine::Component> uI_Controller;
  static inline engine::Handle<engine::Component> weaponAssigner;
  static inline engine::Handle<engine::Component> moveUiElemetToCorners;
  static inline engine::Handle<engine::Component> mainCamera;
  static inline engine::Handle<engine::Component> gamePlayHud;
  static inline engine::Handle<engine::Component> playerReferences;
  static inline LevelUiTypes uiTypes;
};

}  // namespace hm::game
