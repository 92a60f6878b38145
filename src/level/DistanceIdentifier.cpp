/*
 * Measures the distance between player and destination every frame and writes it as whole metres.
 * The marker measures from its own position and scales itself; the label measures from the tagged
 * object. Both go through ShowDistance, which remembers the last number written.
 */
#include "level/DistanceIdentifier.h"

#include <cmath>
#include <limits>
#include <string>

#include "level/PlayerReferences.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/world.h"
#include "platform/ui/text.h"

namespace hm::game {
namespace {

// Rounds down, so 12.9 gives 12. The negated comparison also sends NaN to the largest value, since
// converting either NaN or an oversized float to int is undefined.
int whole_units(float distance) {
  const float floored = std::floor(distance);
  // Beyond the range of a whole number the read-out stays at its largest value.
  if (!(floored < static_cast<float>(std::numeric_limits<int>::max())))
    return std::numeric_limits<int>::max();
  return static_cast<int>(floored);
}

}  // namespace

void DistanceIdentifier::update() {
  // While no player is known, the search repeats on each frame.
  if (!targetTransform) {
    if (const PlayerReferences* references = world().find_first_of_type<PlayerReferences>())
      targetTransform = references->player;
  }
  const engine::GameObject* player = targetTransform.get();

  if (DestinationPoint) {
    // Without a player the marker stays at scale zero and is invisible.
    float scale = 0.0f;
    if (player != nullptr) {
      const int metres =
          whole_units(engine::distance(transform().position(), player->transform().position()));
      ShowDistance(metres);
      // At 10 metres the scale is 10 / 40 = 0.25; below 1 metre the floored distance is 0 and the
      // marker vanishes.
      scale = static_cast<float>(metres) > kFullScaleDistance
                  ? 1.0f
                  : static_cast<float>(metres) / kFullScaleDistance;
    }
    transform().set_local_scale({scale, scale, scale});
    return;
  }

  if (!destinationPointTransform) destinationPointTransform = world().find_with_tag("DestinationPoint");
  const engine::GameObject* destination = destinationPointTransform.get();
  if (player != nullptr && destination != nullptr)
    ShowDistance(
        whole_units(engine::distance(destination->transform().position(), player->transform().position())));
}

void DistanceIdentifier::ShowDistance(int metres) {
  ui::Text* text = game_object().get_component<ui::Text>();
  // The number is remembered only after a real write, so a text component that appears later still
  // gets its first value.
  if (text == nullptr || metres == shownMetres) return;
  text->set_text(std::to_string(metres) + " m");
  shownMetres = metres;
}

}  // namespace hm::game
