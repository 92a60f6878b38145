// The hollowmarch executable: parses the command line, sets up the World and runs the frame loop.

#include <cstdio>
#include <string>
#include <vector>

#include "main/command_line.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

int main(int argc, char** argv) {
  using hm::app_main::CommandLine;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto line = CommandLine::parse(args, error);
  if (!line) {
    std::fprintf(stderr, "hollowmarch: %s\n%s", error.c_str(), CommandLine::usage());
    return 2;
  }
  if (line->help) {
    std::fputs(CommandLine::usage(), stdout);
    return 0;
  }

  hm::engine::World world;
  world.set_headless(true);
  world.random().set_seed(line->seed);
  const std::uint64_t frames = line->frames.value_or(0);
  for (std::uint64_t i = 0; line->frames ? i < frames : true; ++i) world.step(line->frame_time);
  world.shutdown();
  return 0;
}
