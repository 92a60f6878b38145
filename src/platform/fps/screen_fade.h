#pragma once
// The screen fade: a full-screen image whose opacity runs from black to clear when a level starts
// (1.5 s) and from clear to black when the player dies or the map restarts (1.2 s). The fade-out asks
// the game's ad rotation for one ad at the moment it is fully dark; after a death it then shows the
// level-failed panel and clears the overlay a second later, after a restart it reloads the scene.
//
// Fades count real time, so they run while the game is paused or slowed.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/sequence.h"

namespace hm::ui {
class Image;
}

namespace hm::fps {

class ScreenFade : public engine::Component {
 public:
  engine::Handle<ui::Image> overlay;        // the full-screen image; its colour's alpha is the opacity
  engine::ObjectHandle level_failed_panel;  // shown after the death fade's ad request, optional
  float fade_in_seconds = 1.5f;             // real seconds
  float fade_out_seconds = 1.2f;            // real seconds
  float failed_panel_seconds = 1.0f;        // real seconds the overlay stays dark over the panel
  bool fade_in_on_start = true;

  void start() override;

  void fade_in();
  void fade_out_to_failed_panel();  // after a death
  void fade_out_and_reload();       // a map restart: the active scene loads again at time scale 1
  bool is_fading() const { return is_sequence_running(running_); }
  float opacity() const { return opacity_; }

  // Operations by name.
  void FadeIn() { fade_in(); }
  void FadeOutToFailedPanel() { fade_out_to_failed_panel(); }
  void FadeOutAndReload() { fade_out_and_reload(); }

 private:
  enum class AfterFadeOut { show_failed_panel, reload_scene };

  engine::Sequence RunFadeIn();
  engine::Sequence RunFadeOut(AfterFadeOut after);
  void begin(engine::Sequence sequence);
  void set_opacity(float opacity);
  void request_ad();

  engine::Handle<engine::Component> ads_manager_;
  engine::SequenceId running_ = 0;
  float opacity_ = 0.0f;
};

}  // namespace hm::fps
