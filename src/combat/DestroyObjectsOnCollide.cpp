#include "combat/DestroyObjectsOnCollide.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace hm::game {

void DestroyObjectsOnCollide::on_collision_enter(const engine::Contact& other) {
  // A collider on a child of a body counts as the body's object.
  const engine::Component* body = other.body.get();
  engine::GameObject* object = body != nullptr ? &body->game_object() : other.object.get();
  if (object == nullptr) return;
  const std::string& tag = object->tag();
  if (tag == "Player" || tag == "Useable" || tag == "Flesh") world().destroy(*object);
}

}  // namespace hm::game
