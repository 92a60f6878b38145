#pragma once
// The `--autoplay` run: the bot plays through the scripted input source, before every frame of the
// ordinary loops; headless as fast as frames go, in a window at real time.

#include <memory>

#include "main/command_line.h"
#include "platform/desktop/sdl_window.h"
#include "platform/engine/world.h"
#include "platform/input/scripted_input_source.h"

namespace hm::app_main {

// The input a bot run plays through; keep the returned pointer before handing the source over.
std::unique_ptr<input::ScriptedInputSource> make_bot_input();

// Plays until the game's end, a level the bot cannot finish, `--frames` or a quit; prints the
// level lines and the totals on standard output. Returns 0 only when the game was played to its end.
int run_autoplay(engine::World& world, desktop::SdlWindow* window, const CommandLine& line,
                 input::ScriptedInputSource& hands);

}  // namespace hm::app_main
