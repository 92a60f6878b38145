/*
 * Gives level tests a whole chapter without scene files. SetUp registers the component types and
 * hands the world a CodeScenes provider, in which four chapter names all lead to build_chapter.
 * start_chapter stores the level number, loads the scene through that provider and steps one
 * frame, after which the accessors look up the live objects. build_chapter reads configure_level
 * and level_count during the load, so a test has to set them before it calls start_chapter.
 */
#pragma once
// A small chapter scene built in code: player, HUD with its panels, dialogue window, and level
// templates whose controllers each test configures. Scene loads go through a provider that rebuilds
// the same scene under any of the chapter names, plus an empty "MainMenu".

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "level/GameReferences.h"
#include "level/LevelController.h"
#include "level/PlayerReferences.h"
#include "level/level_types.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_provider.h"
#include "platform/engine/world.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progress/player_pref_level_controllers.h"
#include "support/require.h"
#include "ui/GamePlayHud.h"
#include "ui/TypewritterEffectNew.h"
#include "ui/UI_Controller.h"
#include "ui/game_ui_types.h"

namespace hm::game::testing {

using engine::GameObject;
using engine::World;

// Scenes by name, matched without regard to case; each builds through its function.
class CodeScenes : public engine::SceneProvider {
 public:
  void add(std::string name, std::function<void(World&)> build) {
    scenes_.push_back({std::move(name), std::move(build)});
  }
  // Returns the spelling given to add(), so "gameplay_2" yields "Gameplay_2". An unknown name
  // yields an empty string.
  std::string canonical_name(std::string_view name) const override {
    for (const auto& scene : scenes_) {
      if (same(scene.name, name)) return scene.name;
    }
    return {};
  }
  bool build(World& world, const std::string& name) override {
    for (const auto& scene : scenes_) {
      // Compares exactly, unlike canonical_name, so a caller has to pass the canonical spelling or
      // get false.
      if (scene.name == name) {
        scene.build(world);
        return true;
      }
    }
    return false;
  }

 private:
  struct Scene {
    std::string name;
    std::function<void(World&)> build;
  };
  static bool same(std::string_view a, std::string_view b) {
    // The lengths are compared first because this form of std::equal reads as many characters from
    // `b` as `a` has, and would run past the end of a shorter `b`.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             // std::tolower is undefined for negative values, which a plain char can hold, hence
             // the casts.
             return std::tolower(static_cast<unsigned char>(x)) ==
                    std::tolower(static_cast<unsigned char>(y));
           });
  }
  std::vector<Scene> scenes_;
};

class ChapterFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    register_level_types(engine::Registry::instance());
    register_game_ui_types(engine::Registry::instance());
    engine::Log::set_stderr_enabled(false);
    engine::Log::clear_capture();
    for (const char* name : {"GamePlay", "Gameplay_2", "Gameplay_3", "Gameplay_4"}) {
      scenes.add(name, [this](World& w) { build_chapter(w); });
    }
    // This scene has no HUD, dialogue or level. The accessors that return references must not be
    // called while it is loaded.
    scenes.add("MainMenu", [](World& w) { w.create_object("Menu"); });
    world.set_scene_provider(&scenes);
  }

  // Every level template gets this controller set-up; level n starts at (n, 0, 0).
  std::function<void(LevelController&, int level)> configure_level = [](LevelController& c, int) {
    // By default a level depends on kills, with 3 zombies. A test that assigns its own function
    // replaces both settings and has to set what it needs.
    c.dependOnZombiesKill = true;
    c.maxZombies = 3;
  };
  // With 20, the templates run from "Level 0" to "Level 19", so the stored level has to stay below
  // this number.
  int level_count = 20;

  // Loads `scene` at the stored level and runs its first frame.
  void start_chapter(int level, const char* scene = "GamePlay") {
    PlayerPrefLevelControllers::SetCurrentLevel(level);
    // A failed ASSERT_TRUE returns from this helper only. The calling test carries on, without the
    // chapter it asked for.
    ASSERT_TRUE(world.load_scene_now(scene));
    frame();
  }

  void frame() { world.step(kFrame); }
  // Frames until `seconds` of game time have passed.
  void run_game_seconds(float seconds) {
    // Measures the game clock and not a number of frames. If that clock stands still the loop
    // cannot end, so use run_frames while game time is stopped.
    const double until = world.clock().time_precise() + static_cast<double>(seconds);
    while (world.clock().time_precise() < until) frame();
  }
  void run_frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }

  // Dereferences the search result unchecked, as dialogue() and typer() do, so a chapter must be
  // loaded. controller() returns the pointer and may be null when no level is live.
  GamePlayHud& hud() const { return *world.find_first_of_type<GamePlayHud>(); }
  LevelController* controller() const { return world.find_first_of_type<LevelController>(); }
  UI_Controller& dialogue() const { return *world.find_first_of_type<UI_Controller>(); }
  TypewritterEffectNew& typer() const { return *world.find_first_of_type<TypewritterEffectNew>(); }
  GameObject* named(std::string_view path) const { return world.find(path); }
  bool shown(std::string_view path) const {
    const GameObject* o = find_any(path);
    // False means either an inactive object or a path that names nothing. The flag read is the
    // object's own, so the state of its parents is not considered.
    return o != nullptr && o->active_self();
  }
  // The live level object (its root carries the controller), or null.
  std::string live_level() const {
    const LevelController* c = controller();
    return c != nullptr ? c->game_object().name() : std::string();
  }
  const std::string& zombie_text() const { return text_of("Canvas/ZombieText"); }
  float wave_value() const {
    return hm::test::component<ui::Slider>(hm::test::require(find_any("Canvas/WavePanel/WaveSlider")))
        .value();
  }
  const std::string& text_of(std::string_view path) const {
    return hm::test::component<ui::Text>(hm::test::require(find_any(path))).text();
  }

  // Finds an object by path whether or not it is active.
  GameObject* find_any(std::string_view path) const {
    for (GameObject* o : world.all_objects()) {
      // Only root objects are matched against the first part of the path. For
      // "Canvas/WavePanel/WaveSlider" that is "Canvas", and the rest is looked up below it.
      if (o->transform().parent()) continue;
      const auto slash = path.find('/');
      if (o->name() != path.substr(0, slash)) continue;
      if (slash == std::string_view::npos) return o;
      // The first root with the right name settles the answer. A second root of the same name is
      // not tried when the lookup below the first fails.
      return o->transform().find(path.substr(slash + 1));
    }
    return nullptr;
  }

  prefs::PreferenceStore store;
  // Members are destroyed in reverse order, so the world goes while this store is still the
  // current one, and the store outlives the scope that refers to it.
  prefs::CurrentStoreScope store_scope{store};
  World world;
  CodeScenes scenes;

 private:
  // Runs anew for each chapter load and fills the world passed in. The panels and texts come first
  // because the HUD and the level templates below store references to them.
  void build_chapter(World& w) {
    GameObject& player = w.create_object("Player");
    player.set_tag("Player");
    GameObject& references = w.create_object("References");
    references.add_component<PlayerReferences>().player = &player;

    GameObject& canvas = w.create_object("Canvas");
    GameObject& zombie_text = w.create_object("ZombieText", &canvas);
    zombie_text.add_component<ui::Text>();
    GameObject& wave_panel = w.create_object("WavePanel", &canvas);
    GameObject& wave_slider = w.create_object("WaveSlider", &wave_panel);
    wave_slider.add_component<ui::Slider>();
    GameObject& level_complete = w.create_object("LevelComplete", &canvas);
    // Starts hidden, like the other result panels, so that shown() turns true only once the code
    // under test opens it.
    level_complete.set_active(false);
    GameObject& rate_panel = w.create_object("RatePanel", &canvas);
    rate_panel.set_active(false);
    GameObject& cross = w.create_object("CrossSign", &canvas);
    GameObject& controls = w.create_object("Controls", &canvas);
    GameObject& wasted = w.create_object("Wasted", &canvas);
    wasted.set_active(false);
    GameObject& continue_panel = w.create_object("ContinuePanel", &canvas);
    GameObject& wasted_text = w.create_object("WastedText", &continue_panel);
    wasted_text.add_component<ui::Text>();
    GameObject& end_theme = w.create_object("EndTheme");
    end_theme.set_active(false);

    GameObject& chat = w.create_object("ChatPanel", &canvas);
    chat.add_component<ui::Text>();
    auto& typewriter = chat.add_component<TypewritterEffectNew>();
    typewriter.timeScaleFlag = false;
    // The interval is shorter than kFrame, which is about 0.0167, to keep the typing of chat lines
    // short in tests.
    typewriter.m_characterInterval = 0.01f;
    typewriter.panel = &chat;
    GameObject& coins = w.create_object("CoinText", &canvas);
    coins.add_component<ui::Text>();
    GameObject& pause = w.create_object("PausePanel", &canvas);
    pause.set_active(false);
    auto& window = w.create_object("Dialogue").add_component<UI_Controller>();
    window.coinText = coins.get_component<ui::Text>();
    window.Pausepanel = &pause;

    GameObject& fade = w.create_template("Fade");
    GameObject& hud_object = w.create_object("Hud");
    auto& h = hud_object.add_component<GamePlayHud>();
    h.UI = &canvas;
    h.controlles = &controls;
    h.cross_sign = &cross;
    h.levelcompletes = &level_complete;
    h.rateuspanel = &rate_panel;
    h.wasted = &wasted;
    h.wastedText = &wasted_text;
    h.fadeInFadeOutCanvas = engine::TemplateRef(&fade);
    for (int n = 0; n < level_count; ++n) {
      GameObject& level = w.create_template("Level " + std::to_string(n));
      GameObject& start_point = w.create_object("Start", &level);
      // The x coordinate is the level number, so the player's position tells which level's start
      // was used: level 4 starts at x = 4.
      start_point.transform().set_position({static_cast<float>(n), 0.0f, 0.0f});
      auto& c = level.add_component<LevelController>();
      c.playerPosition = &start_point;
      // The levels share one counter text and one wave slider, the same objects that zombie_text()
      // and wave_value() read.
      c.no_of_zombies = zombie_text.get_component<ui::Text>();
      c.zombieWaveSlider = wave_slider.get_component<ui::Slider>();
      c.gameEndTheme = &end_theme;
      // Runs after the shared references are set, so a test can override or clear them as well as
      // choose the goals.
      configure_level(c, n);
      // Appending in loop order keeps each template's index in Levels equal to its level number.
      h.Levels.emplace_back(&level);
    }
  }
};

}  // namespace hm::game::testing
