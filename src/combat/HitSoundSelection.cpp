/*
 * Serves scene events and hit effects. Both sound choosers go through pick() and differ in the
 * generator they hand it: SelectSound() draws from the world's and returns a copy, while
 * choose_clip() draws from effect_random_ and returns a pointer into hitSound. The object actions
 * and SetResolution() do nothing on a null argument.
 */
#include "combat/HitSoundSelection.h"

#include "platform/app/screen.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/ui/dropdown.h"

namespace hm::game {
namespace {

struct ScreenSize {
  int width;
  int height;
};
// By the drop-down's index; the game always asks for full screen at 60 Hz.
constexpr ScreenSize kResolutions[] = {{1280, 800}, {1024, 600}, {854, 480}, {480, 320}};
constexpr int kRefreshRate = 60;

}  // namespace

audio::ClipAsset HitSoundSelection::SelectSound() {
  const audio::ClipAsset* chosen = pick(world().random());
  return chosen != nullptr ? *chosen : audio::ClipAsset{};
}

const audio::ClipAsset* HitSoundSelection::choose_clip() {
  return pick(effect_random_);
}

const audio::ClipAsset* HitSoundSelection::pick(engine::Random& random) {
  if (hitSound.empty()) {
    engine::Log::error("HitSoundSelection: 'hitSound' holds no clip to choose from");
    return nullptr;
  }
  const int index = random.range(0, static_cast<int>(hitSound.size()));
  // Points into the vector itself, so the result is good only until hitSound is changed.
  return &hitSound[static_cast<std::size_t>(index)];
}

void HitSoundSelection::Destroy(engine::GameObject* gameObjectthis) {
  if (gameObjectthis != nullptr) world().destroy(*gameObjectthis);
}

void HitSoundSelection::DeActivate(engine::GameObject* gameObject) {
  if (gameObject != nullptr) gameObject->set_active(!gameObject->active_self());
}

void HitSoundSelection::InstantiateObject(engine::GameObject* canvas) {
  if (canvas != nullptr) world().clone(*canvas);
}

void HitSoundSelection::SetResolution(ui::Dropdown* resolutionSelection) {
  if (resolutionSelection == nullptr) return;
  const int index = resolutionSelection->value();
  // Index 2 selects 854 by 480; an index outside 0 to 3, such as -1, leaves the screen as it is.
  if (index < 0 || index >= static_cast<int>(std::size(kResolutions))) return;
  const ScreenSize size = kResolutions[index];
  app::Screen::set_resolution(size.width, size.height, true, kRefreshRate);
}

}  // namespace hm::game
