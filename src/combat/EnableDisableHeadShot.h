#pragma once
// On the head-shot indicator: each time it is shown it hides itself again two seconds later.

#include "platform/engine/component.h"

namespace hm::game {

class EnableDisableHeadShot : public engine::Component {
 public:
  static constexpr float kShownSeconds = 2.0f;  // game time

  void on_enable() override;

 private:
  engine::Sequence HideAfterDelay();
};

}  // namespace hm::game
