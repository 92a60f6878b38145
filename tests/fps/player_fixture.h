#pragma once
// A player built in code the way assets/templates/player.json lays it out (player, camera with its
// rig, weapon pivot, weapon root), a screen fade with its overlay and level-failed panel, scripted
// input, an in-memory preference store, and stand-ins for the game's pause menu, swipe tutorial and
// ad rotation. The scene "Arena" rebuilds all of it, so a map restart can be watched.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_provider.h"
#include "platform/engine/world.h"
#include "platform/fps/camera_rig.h"
#include "platform/fps/fps_hooks.h"
#include "platform/fps/fps_types.h"
#include "platform/fps/look_controller.h"
#include "platform/fps/player_motor.h"
#include "platform/fps/player_use.h"
#include "platform/fps/player_vitals.h"
#include "platform/fps/screen_fade.h"
#include "platform/fps/weapon_pivot.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/physics/character_controller.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "support/require.h"

namespace hm::fps::testing {

using engine::GameObject;
using engine::World;

// The game's pause menu as the framework sees it.
class TestPauseMenu : public engine::Component, public PauseMenuHook {
 public:
  bool useMainMenu = true;
  bool use_main_menu() const override { return useMainMenu; }
};

// The swipe tutorial; counts what the look controller asked of it.
class TestSwipeTutorial : public engine::Component, public SwipeTutorialHook {
 public:
  int swipe_left_shown = 0;
  int released = 0;
  void show_swipe_left() override { ++swipe_left_shown; }
  void release_tutorial() override { ++released; }
};

// The ad rotation; notes how dark the fade was and whether the failed panel showed at each request.
class TestAdsManager : public engine::Component {
 public:
  static inline int all_requests = 0;  // across scene reloads
  int requests = 0;
  float opacity_at_request = -1.0f;
  bool panel_shown_at_request = false;
  void showAdds() {
    ++requests;
    ++all_requests;
    const auto* fade = world().find_first_of_type<ScreenFade>();
    opacity_at_request = fade != nullptr ? fade->opacity() : -1.0f;
    const GameObject* panel = fade != nullptr ? fade->level_failed_panel.get() : nullptr;
    panel_shown_at_request = panel != nullptr && panel->active_self();
  }
};

class ArenaScene : public engine::SceneProvider {
 public:
  explicit ArenaScene(std::function<void(World&)> build) : build_(std::move(build)) {}
  std::string canonical_name(std::string_view name) const override { return name == "Arena" ? "Arena" : ""; }
  bool build(World& world, const std::string& /*name*/) override {
    build_(world);
    return true;
  }

 private:
  std::function<void(World&)> build_;
};

class PlayerFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    engine::Registry& registry = engine::Registry::instance();
    if (registry.find("PlayerVitals") == nullptr) register_fps_types(registry);
    if (registry.find("TestAdsManager") == nullptr) {
      registry.component<TestAdsManager>("TestAdsManager").operation("showAdds", &TestAdsManager::showAdds);
    }
    engine::Log::set_stderr_enabled(false);
    engine::Log::clear_capture();
    TestAdsManager::all_requests = 0;
    auto source = std::make_unique<input::ScriptedInputSource>();
    input = source.get();
    world.add_system<input::InputSystem>(std::move(source));
    world.set_scene_provider(&scenes);
    game_hooks().ads_manager = []() -> engine::Component* {
      return World::current().find_first_of_type<TestAdsManager>();
    };
  }
  void TearDown() override { game_hooks().ads_manager = nullptr; }

  // Loads the arena and runs its first frame.
  void start_arena() {
    ASSERT_TRUE(world.load_scene_now("Arena"));
    frame();
  }

  void frame() { world.step(kFrame); }
  void run_frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }
  // Frames until `seconds` of real time have passed.
  void run_real_seconds(float seconds) {
    const double until = world.clock().unscaled_time_precise() + static_cast<double>(seconds) - 1e-6;
    while (world.clock().unscaled_time_precise() < until) frame();
  }

  PlayerVitals& vitals() const { return *world.find_first_of_type<PlayerVitals>(); }
  LookController& look() const { return *world.find_first_of_type<LookController>(); }
  ScreenFade& fade() const { return *world.find_first_of_type<ScreenFade>(); }
  TestAdsManager& ads() const { return *world.find_first_of_type<TestAdsManager>(); }
  TestSwipeTutorial& tutorial() const { return *world.find_first_of_type<TestSwipeTutorial>(); }
  TestPauseMenu* menu() const {
    return &hm::test::require(dynamic_cast<TestPauseMenu*>(vitals().main_menu.get()), "the pause menu");
  }
  GameObject& failed_panel() const { return *fade().level_failed_panel.get(); }
  GameObject& overlay() const { return fade().overlay.get()->game_object(); }

  // What the arena holds; tests change these before start_arena().
  bool with_fade = true;
  bool with_menu = true;
  bool with_controller = false;    // needs a PhysicsSystem in the world
  bool with_wave_display = false;  // an object "WaveDisplay" among the wave-survival display elements
  bool with_tutorial = false;      // a swipe tutorial "Tutorial" set on the look controller

  prefs::PreferenceStore store;
  prefs::CurrentStoreScope store_scope{store};
  World world;
  input::ScriptedInputSource* input = nullptr;
  ArenaScene scenes{[this](World& w) { build_arena(w); }};

 private:
  void build_arena(World& w) {
    w.create_object("Ads").add_component<TestAdsManager>();
    ScreenFade* screen_fade = nullptr;
    if (with_fade) {
      GameObject& canvas = w.create_object("FadeCanvas");
      screen_fade = &canvas.add_component<ScreenFade>();
      GameObject& image = w.create_object("FadeImage", &canvas);
      screen_fade->overlay = &image.add_component<ui::Image>();
      GameObject& panel = w.create_object("LevelFailed");
      panel.set_active(false);
      screen_fade->level_failed_panel = &panel;
    }
    TestPauseMenu* pause_menu = nullptr;
    if (with_menu) {
      pause_menu = &w.create_object("Menu").add_component<TestPauseMenu>();
      pause_menu->set_enabled(false);
    }

    GameObject& player = w.create_object("Player");
    player.set_tag("Player");
    player.set_layer(8);
    if (with_controller) player.add_component<physics::CharacterController>();
    auto& player_vitals = player.add_component<PlayerVitals>();
    player.add_component<PlayerMotor>();
    auto& look_controller = player.add_component<LookController>();
    look_controller.sensitivity_x = 1.0f;
    look_controller.sensitivity_y = 1.0f;
    player.add_component<PlayerUse>();
    GameObject& camera = w.create_object("MainCamera", &player);
    camera.set_tag("MainCamera");
    camera.transform().set_local_position({0.0f, 1.8f, 0.0f});
    camera.add_component<render::Camera>();
    auto& rig = camera.add_component<CameraRig>();
    rig.player_object = &player;
    GameObject& pivot = w.create_object("WeaponPivot", &camera);
    pivot.add_component<WeaponPivot>();
    rig.weapon_root = &w.create_object("Weapons", &pivot);

    player_vitals.screen_fade = screen_fade;
    player_vitals.main_menu = pause_menu;
    if (with_wave_display) player_vitals.wave_survival_display.push_back(&w.create_object("WaveDisplay"));
    if (with_tutorial)
      look_controller.zombie_controller = &w.create_object("Tutorial").add_component<TestSwipeTutorial>();
  }
};

}  // namespace hm::fps::testing
