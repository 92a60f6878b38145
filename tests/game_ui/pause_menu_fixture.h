#pragma once
// A scene "Arena" built in code: the player (vitals, main camera with its rig, weapon pivot, a weapon
// root with two weapons), three NPC groups and the pause menu, on a 1920 x 1080 screen with the UI
// system recording the GUI. A map restart reloads the arena at once (there is no screen fade). The
// menu's sounds are clips named by path only, so a test sees which one played.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "level/chapter_fixture.h"
#include "platform/app/application.h"
#include "platform/app/screen.h"
#include "platform/fps/camera_rig.h"
#include "platform/fps/fps_types.h"
#include "platform/fps/player_vitals.h"
#include "platform/fps/weapon_inventory.h"
#include "platform/fps/weapon_pivot.h"
#include "platform/fps/weapon_state.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/ui/ui_system.h"
#include "progress/pref_keys.h"
#include "ui/FPS_MainMenu1.h"

namespace hm::game::testing {

class PauseMenuFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr engine::Color kText{0.9f, 0.8f, 0.1f, 1.0f};
  static constexpr engine::Color kActive{0.1f, 1.0f, 0.2f, 1.0f};
  static constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
  static constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

  void SetUp() override {
    engine::Registry& registry = engine::Registry::instance();
    if (registry.find("PlayerVitals") == nullptr) fps::register_fps_types(registry);
    register_game_ui_types(registry);
    engine::Log::set_stderr_enabled(false);
    engine::Log::clear_capture();
    app::Application::reset();
    app::Screen::reset();
    app::Screen::report_size(1920, 1080, false);
    auto source = std::make_unique<input::ScriptedInputSource>();
    input = source.get();
    world.add_system<input::InputSystem>(std::move(source));
    ui = &world.add_system<ui::UiSystem>();
    scenes.add("Arena", [this](World& w) { build_arena(w); });
    world.set_scene_provider(&scenes);
  }
  void TearDown() override {
    app::Screen::reset();
    app::Application::reset();
  }

  // Loads the arena and runs its first frame (the menu closes itself there).
  void start_arena() {
    ASSERT_TRUE(world.load_scene_now("Arena"));
    frame();
  }
  // Opens the menu with the player's menu input, as Escape does, and lays it out once.
  void open_menu() {
    vitals().handle_menu_input();
    frame();
  }
  // Clicks a menu button by its label; the click lands on the next pass.
  void press(std::string_view label) {
    ASSERT_TRUE(ui->gui().click(label)) << label;
    frame();
  }

  void frame() { world.step(kFrame); }

  FPS_MainMenu1& menu() const { return *world.find_first_of_type<FPS_MainMenu1>(); }
  fps::PlayerVitals& vitals() const { return *world.find_first_of_type<fps::PlayerVitals>(); }
  fps::WeaponPivot& pivot() const { return *world.find_first_of_type<fps::WeaponPivot>(); }
  fps::WeaponInventory& inventory() const { return *world.find_first_of_type<fps::WeaponInventory>(); }
  bool group_shown(const std::string& name) const {
    const GameObject* group = world.find(name);
    return group != nullptr && group->active_self();
  }
  // The clip the menu's own source played last.
  std::string played() const {
    const audio::AudioSource* source = menu().aSource.get();
    return source != nullptr ? source->clip.path() : "no source";
  }
  const ui::GuiControl& button(std::string_view label) const {
    const ui::GuiControl* control = ui->gui().find(ui::GuiControlKind::button, label);
    EXPECT_NE(control, nullptr) << label;
    static const ui::GuiControl kNone;
    return control != nullptr ? *control : kNone;
  }
  int stored_game_type() const { return store.get_int(PrefKeys::GameType, 0); }

  // What the arena holds; tests change these before start_arena().
  int npc_groups = 3;
  bool scale_with_screen = true;
  int arena_builds = 0;

  prefs::PreferenceStore store;
  prefs::CurrentStoreScope store_scope{store};
  World world;
  CodeScenes scenes;
  input::ScriptedInputSource* input = nullptr;
  ui::UiSystem* ui = nullptr;

 private:
  static audio::ClipAsset clip(const char* name) { return audio::ClipAsset(name, nullptr); }

  void build_arena(World& w) {
    ++arena_builds;
    GameObject& player = w.create_object("Player");
    player.set_tag("Player");
    auto& player_vitals = player.add_component<fps::PlayerVitals>();
    GameObject& camera = w.create_object("MainCamera", &player);
    camera.set_tag("MainCamera");
    auto& rig = camera.add_component<fps::CameraRig>();
    rig.player_object = &player;
    GameObject& pivot_object = w.create_object("WeaponPivot", &camera);
    player_vitals.weapon_pivot = &pivot_object.add_component<fps::WeaponPivot>();
    GameObject& weapons = w.create_object("Weapons", &pivot_object);
    rig.weapon_root = &weapons;
    auto& weapon_inventory = weapons.add_component<fps::WeaponInventory>();
    for (int number = 1; number <= 2; ++number) {
      GameObject& weapon = w.create_object("Weapon" + std::to_string(number), &weapons);
      auto& state = weapon.add_component<fps::WeaponState>();
      state.number = number;
      state.max_ammo = 90;
      weapon_inventory.weapons.emplace_back(&weapon);
    }

    auto& pause_menu = w.create_object("Menu").add_component<FPS_MainMenu1>();
    for (int i = 0; i < npc_groups; ++i)
      pause_menu.NpcGroups.emplace_back(&w.create_object("Group" + std::to_string(i)));
    pause_menu.scaleWithScreenSize = scale_with_screen;
    pause_menu.GuiTint = kWhite;
    pause_menu.btnTextColor = kText;
    pause_menu.btnActiveTextColor = kActive;
    pause_menu.buttonClickFx = clip("click");
    pause_menu.invulClickFx = clip("invulnerable");
    pause_menu.giveAllClickFx = clip("give all");
    pause_menu.beepClickFx = clip("beep");
  }
};

}  // namespace hm::game::testing
