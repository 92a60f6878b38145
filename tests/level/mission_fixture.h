#pragma once
// The chapter scene of chapter_fixture.h with what mission components reach besides: a main camera,
// the coin's corner mover with its coin-bar picture, the dialogue window's close button, and helpers
// that walk objects into trigger volumes.

#include <string>

#include "level/chapter_fixture.h"
#include "platform/engine/contact.h"
#include "platform/render/camera.h"
#include "ui/MoveUiElemetToCorners.h"

namespace hm::game::testing {

class MissionFixture : public ChapterFixture {
 protected:
  // Starts the chapter at `level` and adds the camera, corner mover and close button.
  void start_mission(int level = 1) {
    start_chapter(level);
    GameObject& camera = world.create_object("MainCamera");
    camera.set_tag("MainCamera");
    camera.add_component<render::Camera>();
    GameObject& corner = world.create_object("CoinFlight");
    auto& mover = corner.add_component<MoveUiElemetToCorners>();
    GameObject& gold = world.create_object("GoldBar");
    gold.set_active(false);
    mover.goldBarImages = &gold;
    mover.targetPosition = &corner;
    GameObject& close = world.create_object("CloseButton");
    dialogue().chatCloseButton = &close;
  }

  GameObject& player() const { return *world.find_with_tag("Player"); }

  GameObject& tagged(const std::string& name, const std::string& tag) {
    GameObject& o = world.create_object(name);
    o.set_tag(tag);
    return o;
  }

  template <class T>
  static void enter(T& volume, GameObject& other) {
    engine::Contact contact;
    contact.object = &other;
    volume.on_trigger_enter(contact);
  }
  template <class T>
  static void leave(T& volume, GameObject& other) {
    engine::Contact contact;
    contact.object = &other;
    volume.on_trigger_exit(contact);
  }
};

}  // namespace hm::game::testing
