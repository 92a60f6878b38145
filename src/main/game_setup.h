#pragma once
// Start-up wiring of the executable: every module's component types go into the registry, and the
// World gets its frame-loop systems in the order the frame runs them. Headless and windowed runs
// share this; only the input source and the renderer differ.

#include <memory>
#include <string_view>

#include "main/command_line.h"
#include "platform/audio/audio_output.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/input/input_source.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/renderer.h"

namespace hm::app_main {

// The devices of a windowed run; a null member is replaced by its headless stand-in (the scripted
// input source, the null renderer, the output open_audio_output picks).
struct DeviceBackends {
  std::unique_ptr<input::InputSource> input;
  std::unique_ptr<render::Renderer> renderer;
  std::unique_ptr<audio::AudioOutput> audio;
};

// Registers the component types of every module, once per process.
void register_all_types(engine::Registry& registry);

// The `--prefs` value a run uses: the one given, else an in-memory store for scenario and --frames
// runs (tests never touch the player's save), else "" for the player's own file.
std::string_view preference_option(const CommandLine& line);

// Opens the preference store the command line asks for and makes it the current store. Keep it
// declared before the World: the World's shutdown commits it.
std::unique_ptr<prefs::PreferenceStore> open_preferences(const CommandLine& line);

// Tests never reach the network: scenario, --frames and --autoplay runs are offline, as is any run
// with --offline. Applies that and the store identifier of the command line.
void apply_network_and_identity(const CommandLine& line);

// Adds the systems to `world` in frame order: input, preferences (`store` commits at the end of each
// frame), network, physics, audio, navigation, ad services, UI, rendering.
void install_systems(engine::World& world, prefs::PreferenceStore& store, DeviceBackends devices = {});

}  // namespace hm::app_main
