#pragma once
// A box that opens when the player steps near and closes when the player leaves: each crossing of
// its trigger volume by the player sets the animation trigger "ToggleBox" on this object.

#include "platform/engine/component.h"

namespace hm::game {

class OpenCloseBOx : public engine::Component {
 public:
  void on_trigger_enter(const engine::Contact& other) override;
  void on_trigger_exit(const engine::Contact& other) override;

 private:
  void toggle_for(const engine::Contact& other) const;
};

}  // namespace hm::game
