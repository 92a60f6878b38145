#pragma once
// A simple aiming aid: it keeps the list of objects tagged "Enemy" fresh every frame, and on request
// turns to an enemy in range and shows its bullet object. It fires nothing itself.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::game {

class Shoot : public engine::Component {
 public:
  float rang = 0.0f;                          // units
  float speed = 1.0f;                         // not read
  std::vector<engine::ObjectHandle> targets;  // this frame's enemies
  engine::ObjectHandle spawnPoint;            // not read
  engine::ObjectHandle bullet;                // shown when an enemy is aimed at
  engine::ObjectHandle currentTarget;
  float distaceFromEnemy = 0.0f;  // the last distance measured by ShootEnemy
  bool IsEnemy = false;
  int count = 0;  // where the scan stands in the list

  void update() override;

  void ShootEnemy();
  void StartShooting();
  void StopShooting();

 private:
  std::vector<engine::GameObject*> found_;  // the search's storage, kept to spare an allocation a frame
};

}  // namespace hm::game
