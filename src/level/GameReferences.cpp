/*
 * Answers each accessor from a cached handle and searches the current world only when that handle
 * no longer fits. Three helpers do the work: one looks by C++ type, one by a type key whose
 * component is then cast to a UI interface, one by registered type name. The camera has its own
 * path through a tag. All caches are generic component handles, so each helper checks the type
 * again before it trusts what it kept.
 */
#include "level/GameReferences.h"

#include "level/PlayerReferences.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/fps/player_vitals.h"
#include "platform/render/camera.h"

namespace hm::game {
namespace {

using engine::Component;
using engine::Handle;
using engine::World;

// The cached component if it is still alive and of type T. Handles are resolved with a type check,
// so a handle kept from an earlier World can never be read as a component of another type.
template <class T>
T* cached_or_search(Handle<Component>& cache) {
  if (T* kept = Handle<T>::from_slot(cache.id()).get()) return kept;
  // Without a current world the answer is null, and the empty handle stored next makes the
  // following call search again.
  T* found = World::has_current() ? World::current().find_first_of_type<T>() : nullptr;
  cache = Handle<Component>(found);
  return found;
}

// The same for a component of the type `key` that implements `Interface`.
template <class Interface>
Interface* cached_or_search_role(Handle<Component>& cache, engine::TypeKey key) {
  // The key stays null until set_level_ui_types has supplied the UI's types.
  if (key == nullptr) return nullptr;
  Component* kept = cache.get();
  // Comparing keys drops a cached component when a different UI type has been set since it was
  // found.
  if (kept == nullptr || kept->type_key() != key) {
    kept = World::has_current() ? World::current().find_first_of_type(key) : nullptr;
    cache = Handle<Component>(kept);
  }
  // The interface is not part of Component, so a cross-cast is needed; it gives null when the
  // component does not implement it.
  return dynamic_cast<Interface*>(kept);
}

Component* cached_or_search_named(Handle<Component>& cache, std::string_view type_name) {
  if (Component* kept = cache.get()) {
    const engine::TypeInfo* info = kept->type_info();
    if (info != nullptr && info->name == type_name) return kept;
  }
  Component* found = GameReferences::FirstComponentNamed(type_name);
  cache = Handle<Component>(found);
  return found;
}

}  // namespace

fps::PlayerVitals* GameReferences::LocalPlayer() {
  return cached_or_search<fps::PlayerVitals>(m_Player);
}

LevelDialogue* GameReferences::UIController() {
  return cached_or_search_role<LevelDialogue>(uI_Controller, uiTypes.dialogue);
}

Component* GameReferences::Weapon_Assigner() {
  return cached_or_search_named(weaponAssigner, "WeaponAssigner");
}

CoinFlight* GameReferences::_MoveUiElemetToCorners() {
  return cached_or_search_role<CoinFlight>(moveUiElemetToCorners, uiTypes.coin_flight);
}

render::Camera* GameReferences::_MainCamera() {
  // A live cached camera wins without looking at the tag again, so moving the tag to another
  // object has no effect until the cached camera is destroyed.
  if (render::Camera* kept = Handle<render::Camera>::from_slot(mainCamera.id()).get()) return kept;
  engine::GameObject* tagged = World::has_current() ? World::current().find_with_tag("MainCamera") : nullptr;
  render::Camera* found = tagged != nullptr ? tagged->get_component<render::Camera>() : nullptr;
  mainCamera = Handle<Component>(found);
  return found;
}

LevelHud* GameReferences::_GamePlayHud() {
  return cached_or_search_role<LevelHud>(gamePlayHud, uiTypes.hud);
}

PlayerReferences* GameReferences::_PlayerReferences() {
  return cached_or_search<PlayerReferences>(playerReferences);
}

void GameReferences::GoldPickedUp(engine::Vec3 initialPosition) {
  if (CoinFlight* flight = _MoveUiElemetToCorners()) flight->fly_from(initialPosition);
}

Component* GameReferences::FirstComponentNamed(std::string_view type_name) {
  if (!World::has_current()) return nullptr;
  const engine::TypeInfo* info = engine::Registry::instance().find(type_name);
  // An unregistered name and a static class both end here, before the search by key.
  if (info == nullptr || info->is_static_class) return nullptr;
  return World::current().find_first_of_type(info->key);
}

}  // namespace hm::game
