#pragma once
// The executable's frame loops. Both run the same World::step; headless steps a fixed frame time as
// fast as it can, the window steps the real time between frames and shows each frame.

#include <functional>

#include "main/command_line.h"
#include "platform/desktop/sdl_window.h"
#include "platform/engine/world.h"

namespace hm::app_main {

// Runs before each frame with the real seconds that frame will step; false ends the loop (the bot
// uses it to play).
using BeforeFrame = std::function<bool(double frame_seconds)>;

// Steps `--frame-time` seconds per frame until `--frames` frames have run (forever without it) or
// the game asks to quit.
void run_headless(engine::World& world, const CommandLine& line, const BeforeFrame& before = {});

// Steps the real time since the last frame (the first frame counts 1/60 s), paced by vsync and the
// game's frame-rate target, until `--frames`, a quit request or the window's close button. With
// `--screenshot` the last frame is saved as a PNG. Returns the process exit code: 1 when the
// picture could not be written.
int run_windowed(engine::World& world, desktop::SdlWindow& window, const CommandLine& line,
                 const BeforeFrame& before = {});

}  // namespace hm::app_main
