#pragma once
// Reveals the chat text letter by letter into the Text on its own object, and slows the game while
// it is enabled. The reveal advances by the configured physics step length every frame, not by the
// frame time, so it keeps its pace while the game runs at 0.02 of normal speed.
//
// Texts are UTF-8; the reveal counts UTF-16 units, as the game's texts were measured. A character
// outside the Basic Multilingual Plane takes two steps and appears whole on the second.

#include <cstddef>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/sequence.h"

namespace hm::ui {
class Text;
}

namespace hm::game {

class TypewritterEffectNew : public engine::Component {
 public:
  std::string m_text;                  // the full text to reveal
  engine::ObjectHandle panel;          // the chat panel; its animator shows and hides the window
  float timeToDeactivate = 1.0f;       // delay of DisablePanel, seconds of game time
  float m_characterInterval = 0.0f;    // seconds per revealed unit (the editor keeps 0.0001 to 0.1)
  std::string m_partialText;           // revealed so far
  float m_cumulativeDeltaTime = 0.0f;  // time collected towards the next unit, seconds
  bool flag = false;                   // the whole text is shown
  bool timeScaleFlag = true;           // enabling slows the game to kTypingTimeScale

  void awake() override;
  void on_enable() override;
  void start() override;
  void update() override;  // the reveal step
  void on_disable() override;

  void ResetTyper();  // keeps m_text
  // Hides `panel` after timeToDeactivate seconds of game time (a sequence on this typewriter).
  void DisablePanel();

  static constexpr float kTypingTimeScale = 0.02f;

 private:
  engine::Sequence DisablePanelAfterDelay();

  engine::Handle<ui::Text> m_label;  // the Text on the same object, found at creation
  std::size_t m_partialUnits = 0;    // UTF-16 units revealed (a half-revealed pair adds no bytes)
  std::size_t m_partialBytes = 0;    // size of m_partialText when m_partialUnits was last right
};

}  // namespace hm::game
