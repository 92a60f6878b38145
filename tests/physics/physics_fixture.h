#pragma once
// A World with a PhysicsSystem and helpers that build the usual test pieces: a floor, boxes,
// balls, walls and a recorder of contact callbacks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace hm::physics {

inline constexpr float kFrame = 1.0f / 60.0f;

// Counts every contact callback its object receives and remembers the other party of the last one.
class ContactRecorder : public engine::Component {
 public:
  int trigger_enters = 0;
  int trigger_stays = 0;
  int trigger_exits = 0;
  int collision_enters = 0;
  int collision_exits = 0;
  int trigger_enters_2d = 0;
  int trigger_exits_2d = 0;
  engine::Contact last;
  std::string last_other_name;   // read during the callback, while the other object still exists
  std::vector<std::string> log;  // "enter A" and the like, in the order received

  void on_trigger_enter(const engine::Contact& other) override { note(trigger_enters, "enter", other); }
  void on_trigger_stay(const engine::Contact& other) override { note(trigger_stays, "stay", other); }
  void on_trigger_exit(const engine::Contact& other) override { note(trigger_exits, "exit", other); }
  void on_collision_enter(const engine::Contact& other) override { note(collision_enters, "hit", other); }
  void on_collision_exit(const engine::Contact& other) override { note(collision_exits, "part", other); }
  void on_trigger_enter_2d(const engine::Contact& other) override {
    note(trigger_enters_2d, "enter2d", other);
  }
  void on_trigger_exit_2d(const engine::Contact& other) override { note(trigger_exits_2d, "exit2d", other); }

 private:
  void note(int& counter, const char* what, const engine::Contact& other) {
    ++counter;
    last = other;
    last_other_name = other.object ? other.object->name() : std::string("<gone>");
    log.push_back(std::string(what) + " " + last_other_name);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  engine::World world;
  PhysicsSystem& physics = world.add_system<PhysicsSystem>();

  void run(const float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }

  engine::GameObject& object_at(const std::string& name, const engine::Vec3 position) {
    engine::GameObject& o = world.create_object(name);
    o.transform().set_position(position);
    return o;
  }

  // A static slab whose top face is at y = 0.
  BoxCollider& floor(const float half_width = 50.0f) {
    engine::GameObject& o = object_at("Floor", {0.0f, -0.5f, 0.0f});
    BoxCollider& box = o.add_component<BoxCollider>();
    box.size = {2.0f * half_width, 1.0f, 2.0f * half_width};
    return box;
  }

  BoxCollider& static_box(const std::string& name, const engine::Vec3 position, const engine::Vec3 size) {
    BoxCollider& box = object_at(name, position).add_component<BoxCollider>();
    box.size = size;
    return box;
  }

  BoxCollider& trigger_box(const std::string& name, const engine::Vec3 position, const engine::Vec3 size) {
    engine::GameObject& o = object_at(name, position);
    BoxCollider& box = o.add_component<BoxCollider>();
    box.size = size;
    box.is_trigger = true;
    return box;
  }

  // A dynamic ball of radius 0.5 and mass 1.
  Rigidbody& ball(const std::string& name, const engine::Vec3 position, const float mass = 1.0f) {
    engine::GameObject& o = object_at(name, position);
    o.add_component<SphereCollider>();
    Rigidbody& body = o.add_component<Rigidbody>();
    body.mass = mass;
    return body;
  }
};

}  // namespace hm::physics
