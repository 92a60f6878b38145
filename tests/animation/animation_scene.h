#pragma once
// Shared set-up of the animation tests: the animation types and an event receiver registered, and
// scenes loaded from JSON text the way scene files are, so the controller data goes through the same
// field readers as in the game.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/animation/animation_types.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_file_loader.h"
#include "platform/engine/world.h"

namespace hm::animation {

// Records the game time of every call of its operations, which animation events reach by name.
struct EventProbe : engine::Component {
  std::vector<float> marks;  // seconds of game time
  std::vector<int> hits;
  void Mark() { marks.push_back(world().clock().time()); }
  void Hit(int amount) { hits.push_back(amount); }
  void Vanish() { world().destroy_now(game_object()); }
};

class AnimationScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    register_animation_types(engine::Registry::instance());
    engine::Registry::instance()
        .component<EventProbe>("EventProbe")
        .operation("Mark", &EventProbe::Mark)
        .operation("Hit", &EventProbe::Hit)
        .operation("Vanish", &EventProbe::Vanish);
    engine::Log::clear_capture();
  }

  // Loads `json` as a scene file; false when the loader refuses it.
  bool load(const std::string& json) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("hm_animation_test_" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << json;
    const bool loaded = engine::load_scene_file(world, file, "animation_test.json");
    std::filesystem::remove(file);
    return loaded;
  }

  template <class T>
  T& component(const std::string& path) {
    engine::GameObject* object = world.find(path);
    EXPECT_NE(object, nullptr) << path;
    T* found = object != nullptr ? object->get_component<T>() : nullptr;
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }

  void run(float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) world.step(kFrame);
  }

  // The number of captured log lines at `level` that contain `text`.
  static int logged(engine::LogLevel level, const std::string& text) {
    int count = 0;
    for (const engine::LogLine& line : engine::Log::captured()) {
      if (line.level == level && line.text.find(text) != std::string::npos) ++count;
    }
    return count;
  }

  engine::World world;
};

}  // namespace hm::animation
