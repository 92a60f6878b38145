#include "platform/fps/screen_fade.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/fps_hooks.h"
#include "platform/ui/image.h"

namespace hm::fps {

void ScreenFade::start() {
  if (game_hooks().ads_manager != nullptr) ads_manager_ = game_hooks().ads_manager();
  if (fade_in_on_start) fade_in();
}

void ScreenFade::fade_in() {
  begin(RunFadeIn());
}

void ScreenFade::fade_out_to_failed_panel() {
  begin(RunFadeOut(AfterFadeOut::show_failed_panel));
}

void ScreenFade::fade_out_and_reload() {
  begin(RunFadeOut(AfterFadeOut::reload_scene));
}

// One fade at a time: a new one takes over from the opacity the old one reached.
void ScreenFade::begin(engine::Sequence sequence) {
  stop_sequence(running_);
  running_ = start_sequence(std::move(sequence));
}

engine::Sequence ScreenFade::RunFadeIn() {
  set_opacity(1.0f);
  const float seconds = std::max(fade_in_seconds, 0.0f);
  for (float elapsed = 0.0f; elapsed < seconds;) {
    co_await engine::next_frame();
    elapsed += world().clock().unscaled_delta_time();
    set_opacity(1.0f - std::min(elapsed / seconds, 1.0f));
  }
  set_opacity(0.0f);
}

engine::Sequence ScreenFade::RunFadeOut(const AfterFadeOut after) {
  const float from = opacity_;
  set_opacity(from);
  const float seconds = std::max(fade_out_seconds, 0.0f);
  for (float elapsed = 0.0f; elapsed < seconds;) {
    co_await engine::next_frame();
    elapsed += world().clock().unscaled_delta_time();
    set_opacity(from + (1.0f - from) * std::min(elapsed / seconds, 1.0f));
  }
  set_opacity(1.0f);
  request_ad();
  if (after == AfterFadeOut::reload_scene) {
    // The restart leaves the paused menu's time scale behind; the reloaded level starts at speed.
    world().clock().set_time_scale(1.0f);
    world().load_scene(world().active_scene_name());
    co_return;
  }
  if (engine::GameObject* panel = level_failed_panel.get()) panel->set_active(true);
  co_await engine::wait_real_seconds(failed_panel_seconds);
  set_opacity(0.0f);
}

void ScreenFade::set_opacity(const float opacity) {
  opacity_ = std::clamp(opacity, 0.0f, 1.0f);
  ui::Image* image = overlay.get();
  if (image == nullptr) return;
  image->color.a = opacity_;
  // A clear overlay is hidden so it takes no pointer input; never the fade's own object, whose
  // deactivation would end the fade.
  if (&image->game_object() != &game_object()) image->game_object().set_active(opacity_ > 0.0f);
}

void ScreenFade::request_ad() {
  if (!ads_manager_ && game_hooks().ads_manager != nullptr) ads_manager_ = game_hooks().ads_manager();
  if (engine::Component* ads = ads_manager_.get()) ads->call("showAdds");
}

}  // namespace hm::fps
