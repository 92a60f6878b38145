/*
 * Builds the registry entries of the environment components: each entry gives a type its name and
 * binds the members that scene data may set. Two templates serve the lightmap types, which are
 * separate classes with the same member names; the other types are spelled out one by one. A name
 * string and its member pointer are independent, so the compiler does not notice when a changed
 * string stops matching existing scenes. A member left out of its chain is working state and
 * starts from its initialiser.
 */
#include "environment/environment_types.h"

#include <string>

#include "environment/CamAndWeapAnims.h"
#include "environment/CursorLockHide.h"
#include "environment/FPSParticleSystemScaler.h"
#include "environment/FPSRandomRotateAngle.h"
#include "environment/LightMapScript.h"
#include "environment/LightMapScript1.h"
#include "environment/LightMapScript12.h"
#include "environment/Lightflicker.h"
#include "environment/MaterialType.h"
#include "environment/MouseLock.h"
#include "environment/MultiDimensionalInt.h"
#include "environment/MultiDimensionalWeapons.h"
#include "environment/OpenCloseBOx.h"
#include "environment/ParticleExamples.h"
#include "environment/RepeatSound.h"
#include "environment/Rotateobject.h"
#include "environment/SoundSystemHandling.h"
#include "environment/TerrainRand.h"
#include "environment/Tiling.h"
#include "environment/Tiling12.h"
#include "environment/TouchControlsKeyboardToggle.h"
#include "environment/effectPlayVolume.h"
#include "environment/effectSpawnVolume.h"
#include "environment/simpleFPSCamera.h"

namespace hm::game {

namespace {

// Works for any component type that has members named FillData, J_renderer and J_Lightmap. The
// group classes need no common base, because the member pointers are resolved separately for each
// T.
template <class T>
void register_lightmap_group(engine::Registry& registry, std::string name) {
  // The name was taken by value, so it can be moved into the registry call.
  registry.component<T>(std::move(name))
      .field("FillData", &T::FillData)
      .field("J_renderer", &T::J_renderer)
      .field("J_Lightmap", &T::J_Lightmap);
}

// The marker counterpart of the group helper: T must offer LightMapIndexNumber and LightMapOffset,
// as Tiling and Tiling12 both do.
template <class T>
void register_lightmap_marker(engine::Registry& registry, std::string name) {
  registry.component<T>(std::move(name))
      .field("LightMapIndexNumber", &T::LightMapIndexNumber)
      .field("LightMapOffset", &T::LightMapOffset);
}

}  // namespace

// Fills the registry it is handed and keeps nothing itself. A new environment component needs its
// header included above and an entry here before scene data can name it.
void register_environment_types(engine::Registry& registry) {
  // Each group type is registered under its own name although the field names are the same, so a
  // scene record picks its class by the component name alone.
  register_lightmap_group<LightMapScript>(registry, "LightMapScript");
  register_lightmap_group<LightMapScript1>(registry, "LightMapScript1");
  register_lightmap_group<LightMapScript12>(registry, "LightMapScript12");
  // Tiling and Tiling12 have identical fields but must stay separate entries, since they are
  // distinct types to whatever looks components up by type.
  register_lightmap_marker<Tiling>(registry, "Tiling");
  register_lightmap_marker<Tiling12>(registry, "Tiling12");

  // Ambient behaviours. Their working state (noise rows, remembered scales, volumes' armed flags, the
  // test camera's angles) is not scene data: it starts afresh on every creation.
  registry.component<Lightflicker>("Lightflicker")
      .field("minFlickerIntensity", &Lightflicker::minFlickerIntensity)
      .field("maxFlickerIntensity", &Lightflicker::maxFlickerIntensity);
  registry.component<FPSParticleSystemScaler>("FPSParticleSystemScaler")
      .field("particlesScale", &FPSParticleSystemScaler::particlesScale);
  // This entry and Rotateobject's are the ones here that declare moves_its_object.
  registry.component<FPSRandomRotateAngle>("FPSRandomRotateAngle")
      .moves_its_object()
      .field("RotateX", &FPSRandomRotateAngle::RotateX)
      .field("RotateY", &FPSRandomRotateAngle::RotateY)
      .field("RotateZ", &FPSRandomRotateAngle::RotateZ)
      .field("period", &FPSRandomRotateAngle::period);
  // Since armed is not bound, a newly created volume ignores the space key until something enters
  // it.
  registry.component<effectPlayVolume>("effectPlayVolume")
      .field("effectToPlay", &effectPlayVolume::effectToPlay);
  // The effect is a template reference here, whereas effectPlayVolume holds a handle to a particle
  // system: this one clones on each press, the other restarts the same effect.
  registry.component<effectSpawnVolume>("effectSpawnVolume")
      .field("effectToSpawn", &effectSpawnVolume::effectToSpawn)
      .field("spawnPosition", &effectSpawnVolume::spawnPosition)
      .field("spawnRotation", &effectSpawnVolume::spawnRotation);
  // The declaration fits what the class does, since start and update both rotate its own
  // transform. The random starting heading is not bound as a field, so it is drawn again at each
  // start.
  registry.component<Rotateobject>("Rotateobject").moves_its_object().field("speed", &Rotateobject::speed);
  // RepeatPlay is bound as an operation, not a field. RepeatSound::start schedules it through the
  // string "RepeatPlay", so the two spellings have to change together. The attachedAudioSource
  // field may stay unset, in which case start takes the source on the same object.
  registry.component<RepeatSound>("RepeatSound")
      .field("repeatTime", &RepeatSound::repeatTime)
      .field("attachedAudioSource", &RepeatSound::attachedAudioSource)
      .operation("RepeatPlay", &RepeatSound::RepeatPlay);
  // No fields are bound because the class has none; its player tag and animation trigger name are
  // fixed in its code.
  registry.component<OpenCloseBOx>("OpenCloseBOx");
  // The limits are magnitudes measured from level: with minimumY at 60 the pitch is held at or
  // above -60. The angles rotationX and rotationY are left unbound, so the pitch starts from 0,
  // while the yaw is read back from the parent body on every update.
  registry.component<simpleFPSCamera>("simpleFPSCamera")
      .field("sensitivity", &simpleFPSCamera::sensitivity)
      .field("speed", &simpleFPSCamera::speed)
      .field("minimumY", &simpleFPSCamera::minimumY)
      .field("maximumY", &simpleFPSCamera::maximumY);
  registry.component<MouseLock>("MouseLock");
  registry.component<CursorLockHide>("CursorLockHide");

  // Records that other parts of the game read.
  registry.component<CamAndWeapAnims>("CamAndWeapAnims")
      .field("camPosAnim", &CamAndWeapAnims::camPosAnim)
      .field("camAngleAnim", &CamAndWeapAnims::camAngleAnim)
      .field("weapPosAnim", &CamAndWeapAnims::weapPosAnim)
      .field("weapAngleAnim", &CamAndWeapAnims::weapAngleAnim);
  registry.component<MaterialType>("MaterialType").field("TypeOfMaterial", &MaterialType::TypeOfMaterial);
  registry.component<MultiDimensionalInt>("MultiDimensionalInt")
      .field("NpcCounts", &MultiDimensionalInt::NpcCounts)
      .field("NpcLoads", &MultiDimensionalInt::NpcLoads)
      .field("NpcDelay", &MultiDimensionalInt::NpcDelay)
      .field("NpcTypes", &MultiDimensionalInt::NpcTypes);
  // The smoke and shell points are bound as whole objects, because only their transforms matter,
  // while the muzzle flash is bound directly to its mesh renderer.
  registry.component<MultiDimensionalWeapons>("MultiDimensionalWeapons")
      .field("weaponObject", &MultiDimensionalWeapons::weaponObject)
      .field("weaponObject2", &MultiDimensionalWeapons::weaponObject2)
      .field("weaponObjectBack", &MultiDimensionalWeapons::weaponObjectBack)
      .field("muzzleFlashRenderer", &MultiDimensionalWeapons::muzzleFlashRenderer)
      .field("muzzleSmokePos", &MultiDimensionalWeapons::muzzleSmokePos)
      .field("shellEjectPos", &MultiDimensionalWeapons::shellEjectPos);
  // Position is in world units and rotation in degrees, so the scene values go in as plain Euler
  // angles.
  registry.component<ParticleExamples>("ParticleExamples")
      .field("title", &ParticleExamples::title)
      .field("description", &ParticleExamples::description)
      .field("isWeaponEffect", &ParticleExamples::isWeaponEffect)
      .field("particleSystemGO", &ParticleExamples::particleSystemGO)
      .field("particlePosition", &ParticleExamples::particlePosition)
      .field("particleRotation", &ParticleExamples::particleRotation);
  // Source and clips alternate, slot by slot. The last two slots mix prefixes, zombieWave with
  // gameWave and zombieAttack with gameAttack, and these strings repeat the member names exactly.
  registry.component<SoundSystemHandling>("SoundSystemHandling")
      .field("gameWinAudioSource", &SoundSystemHandling::gameWinAudioSource)
      .field("gameWinAudioClips", &SoundSystemHandling::gameWinAudioClips)
      .field("gameFailAudioSource", &SoundSystemHandling::gameFailAudioSource)
      .field("gameFailAudioClips", &SoundSystemHandling::gameFailAudioClips)
      .field("gameStartAudioSource", &SoundSystemHandling::gameStartAudioSource)
      .field("gameStartAudioClips", &SoundSystemHandling::gameStartAudioClips)
      .field("gameBoostUpAudioSource", &SoundSystemHandling::gameBoostUpAudioSource)
      .field("gameBoostUpAudioClips", &SoundSystemHandling::gameBoostUpAudioClips)
      .field("gamePlayBGAudioSource", &SoundSystemHandling::gamePlayBGAudioSource)
      .field("gamePlayBGAudioClips", &SoundSystemHandling::gamePlayBGAudioClips)
      .field("zombieWaveAudioSource", &SoundSystemHandling::zombieWaveAudioSource)
      .field("gameWaveAudioClips", &SoundSystemHandling::gameWaveAudioClips)
      .field("zombieAttackAudioSource", &SoundSystemHandling::zombieAttackAudioSource)
      .field("gameAttackAudioClips", &SoundSystemHandling::gameAttackAudioClips);
  // The three turn settings are separate floats in degrees, not one vector, so each needs its own
  // field name.
  registry.component<TerrainRand>("TerrainRand")
      .field("templateObject", &TerrainRand::templateObject)
      .field("count", &TerrainRand::count)
      .field("randomRotationX", &TerrainRand::randomRotationX)
      .field("randomRotationY", &TerrainRand::randomRotationY)
      .field("randomRotationZ", &TerrainRand::randomRotationZ);
  // The hotkey is bound as an input::Key value; the member's own initialiser makes it F12.
  registry.component<TouchControlsKeyboardToggle>("TouchControlsKeyboardToggle")
      .field("turnOffTouchControls", &TouchControlsKeyboardToggle::turnOffTouchControls)
      .field("toggleHotkey", &TouchControlsKeyboardToggle::toggleHotkey);
}

}  // namespace hm::game
