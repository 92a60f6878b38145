#pragma once
// Which kinds of collision object Bullet pairs up. Pairs that can neither push anything nor report a
// contact are left out of the broadphase, which is where most of the step's time would otherwise go
// (kinematic body parts near level geometry, static triggers next to walls).

namespace hm::physics {

enum CollisionGroup : int {
  kStaticGroup = 1 << 0,         // colliders with no body: level geometry
  kStaticTriggerGroup = 1 << 1,  // triggers with no body
  kDynamicGroup = 1 << 2,        // simulated bodies
  kKinematicGroup = 1 << 3,      // bodies moved by code, and mesh colliders riding on bodies
  kCharacterGroup = 1 << 4,      // character controller capsules
  kBodyTriggerGroup = 1 << 5,    // triggers riding on a body
};

inline constexpr int kAllGroups = kStaticGroup | kStaticTriggerGroup | kDynamicGroup | kKinematicGroup |
                                  kCharacterGroup | kBodyTriggerGroup;

// The groups each group meets; the table is symmetric.
constexpr int collision_mask(const int group) {
  switch (group) {
    case kStaticGroup:
      return kDynamicGroup | kBodyTriggerGroup;
    case kStaticTriggerGroup:
      return kDynamicGroup | kKinematicGroup | kCharacterGroup | kBodyTriggerGroup;
    case kKinematicGroup:
    case kCharacterGroup:
      return kStaticTriggerGroup | kDynamicGroup | kBodyTriggerGroup;
    case kDynamicGroup:
    case kBodyTriggerGroup:
      return kAllGroups;
    default:
      return 0;
  }
}

}  // namespace hm::physics
