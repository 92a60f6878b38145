#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics_world.h"

namespace hm::physics {
namespace {

struct Rect {
  float min_x, min_y, max_x, max_y;
};

// The box in world XY: the object's position plus the offset, sized by the object's scale; rotation
// about Z is not followed (the 2D play pieces stay upright).
Rect rect_of(const BoxCollider2D& box) {
  const engine::Transform& t = box.transform();
  const engine::Vec3 scale = t.lossy_scale();
  const engine::Vec3 position = t.position();
  const float cx = position.x + box.offset.x * scale.x;
  const float cy = position.y + box.offset.y * scale.y;
  const float hx = std::fabs(box.size.x * scale.x) * 0.5f;
  const float hy = std::fabs(box.size.y * scale.y) * 0.5f;
  return {cx - hx, cy - hy, cx + hx, cy + hy};
}

bool overlap(const Rect& a, const Rect& b) {
  return a.min_x <= b.max_x && b.min_x <= a.max_x && a.min_y <= b.max_y && b.min_y <= a.max_y;
}

}  // namespace

void PhysicsWorld::add_box_2d(BoxCollider2D& box) {
  if (box.record_ != nullptr) return;
  auto record = std::make_unique<Box2DRecord>();
  record->box = &box;
  record->slot = box.slot();
  record->index = boxes_2d_.size();
  box.record_ = record.get();
  boxes_2d_.push_back(std::move(record));
}

void PhysicsWorld::remove_box_2d(BoxCollider2D& box) {
  Box2DRecord* record = box.record_;
  if (record == nullptr || record->leaving) return;
  record->leaving = true;
  const engine::SlotId slot = record->slot;
  std::vector<ContactPair> ended = borrow_scratch();
  contacts_2d_.remove_party(slot, ended);
  deliver_ended(ended, slot, true);
  return_scratch(ended);
  if (engine::resolve_component(slot) != nullptr) box.record_ = nullptr;  // unless a callback destroyed it
  const std::size_t index = record->index;
  if (index + 1 != boxes_2d_.size()) {
    boxes_2d_[index] = std::move(boxes_2d_.back());
    boxes_2d_[index]->index = index;
  }
  boxes_2d_.pop_back();
}

void PhysicsWorld::gather_2d() {
  contacts_2d_.begin_step();
  // Every pair is tested: 2D pieces are few (a puzzle panel's handful), and a box test is a few compares.
  for (std::size_t i = 0; i < boxes_2d_.size(); ++i) {
    const BoxCollider2D& a = *boxes_2d_[i]->box;
    const Rect ra = rect_of(a);
    for (std::size_t j = i + 1; j < boxes_2d_.size(); ++j) {
      const BoxCollider2D& b = *boxes_2d_[j]->box;
      if (!a.is_trigger && !b.is_trigger) continue;
      if (!overlap(ra, rect_of(b))) continue;
      ContactPair pair;
      pair.a = boxes_2d_[i]->slot;
      pair.b = boxes_2d_[j]->slot;
      pair.trigger = true;
      contacts_2d_.add(pair);
    }
  }
  contacts_2d_.finish_step();
}

}  // namespace hm::physics
