#include "main/game_setup.h"

#include "ads/ads_types.h"
#include "combat/combat_types.h"
#include "environment/environment_types.h"
#include "inventory/inventory_types.h"
#include "level/level_types.h"
#include "level/zombiecontroller.h"
#include "platform/adservices/ad_services_system.h"
#include "platform/animation/animation_types.h"
#include "platform/app/application.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/audio_types.h"
#include "platform/engine/asset_cache.h"
#include "platform/fps/fps_hooks.h"
#include "platform/fps/fps_types.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/navigation/navigation_system.h"
#include "platform/navigation/navigation_types.h"
#include "platform/net/http_system.h"
#include "platform/net/reachability.h"
#include "platform/particles/particle_frame_contributor.h"
#include "platform/particles/particles_types.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_types.h"
#include "platform/prefs/preference_location.h"
#include "platform/prefs/prefs_frame_system.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_system.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"
#include "progress/progress_types.h"
#include "ui/game_ui_types.h"

namespace hm::app_main {

void register_all_types(engine::Registry& registry) {
  // Platform modules.
  render::register_render_assets(engine::AssetCache::instance());
  render::register_render_types(registry);
  audio::register_audio_types(registry);
  particles::register_particles_types(registry);
  navigation::register_navigation_types(registry);
  animation::register_animation_types(registry);
  ui::register_ui_types(registry);
  physics::register_physics_types(registry);
  fps::register_fps_types(registry);

  // The game's folders; modules still being finished add their line here.
  game::register_progress_types(registry);
  game::register_level_types(registry);
  game::register_game_ui_types(registry);
  game::register_ads_types(registry);
  game::register_combat_types(registry);
  game::register_inventory_types(registry);
  game::register_environment_types(registry);

  // The framework's look step drives the scene's swipe tutorial.
  fps::game_hooks().swipe_tutorial = &game::find_swipe_tutorial;
}

std::string_view preference_option(const CommandLine& line) {
  if (line.prefs) return *line.prefs;
  if (line.scenario || line.frames) return prefs::kInMemoryOption;
  return {};
}

std::unique_ptr<prefs::PreferenceStore> open_preferences(const CommandLine& line) {
  std::unique_ptr<prefs::PreferenceStore> store = prefs::open_preference_store(preference_option(line));
  prefs::PreferenceStore::set_current(store.get());
  return store;
}

void apply_network_and_identity(const CommandLine& line) {
  const bool offline = line.offline || line.scenario || line.frames || line.autoplay;
  net::set_internet_reachability(offline ? net::Reachability::not_reachable
                                         : net::Reachability::via_local_network);
  if (line.app_id) app::Application::set_identifier(*line.app_id);
}

void install_systems(engine::World& world, prefs::PreferenceStore& store, DeviceBackends devices) {
  // Step 1 of the frame: input is polled before anything reads it.
  if (!devices.input) devices.input = std::make_unique<input::ScriptedInputSource>();
  world.add_system<input::InputSystem>(std::move(devices.input));
  world.add_system<prefs::PrefsFrameSystem>(store);
  // Also step 1: downloads move on and finish, before any sequence of the frame looks at them.
  world.add_system<net::HttpSystem>();

  // Step 4: the Bullet world steps at the fixed step and delivers contacts.
  world.add_system<physics::PhysicsSystem>();
  if (!devices.audio) devices.audio = audio::open_audio_output(world.headless());
  world.add_system<audio::AudioSystem>(std::move(devices.audio));
  world.add_system<navigation::NavigationSystem>();

  // Step 8: the ad placeholders join the GUI pass before the UI system ends it (they lie on top);
  // step 9: the ad services' clocks advance by the frame's real time.
  world.add_system<adservices::AdServicesSystem>(adservices::open_interstitial_service(world.headless()),
                                                 adservices::open_video_ad_service(world.headless()));

  // Step 8: the GUI pass fills the UI's draw list, which the render step paints over the scene.
  const ui::UiSystem& ui_system = world.add_system<ui::UiSystem>();
  if (!devices.renderer) devices.renderer = std::make_unique<render::NullRenderer>();
  render::RenderSystem& render_system = world.add_system<render::RenderSystem>(std::move(devices.renderer));
  render_system.add_ui_layer(ui_system.draw_list());
  static particles::ParticleFrameContributor particle_drawing;
  render_system.add_contributor(particle_drawing);
}

}  // namespace hm::app_main
