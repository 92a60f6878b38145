#pragma once
// A showcase of effects: shows the first one, and a "Next" button in the top-left corner swaps it for
// the next, through the first six in a loop.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::game {

class FX : public engine::Component {
 public:
  static constexpr int kShownEffects = 6;  // the loop runs through this many at most

  std::vector<engine::ObjectHandle> fx;  // the effects, at least six
  int num = 0;                           // internal: the index of the next effect to show

  void start() override;
  void on_gui() override;

 private:
  int loop_length() const;
  void show(int index, bool shown) const;
};

}  // namespace hm::game
