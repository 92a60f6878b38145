#pragma once
// The line a bounded run (--frames) writes when it ends: where the player stands and the state of the
// weapon in hand, so a test that played a real window with real input can tell that the player
// walked and that a shot was fired.

namespace hm::engine {
class World;
}

namespace hm::app_main {

// "End of run: player at (x, y, z); weapon N: B of C in the clip, A in reserve"; nothing when the
// scene has no player.
void log_run_end(const engine::World& world);

}  // namespace hm::app_main
