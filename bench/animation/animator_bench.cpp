// Animators on a crowd of zombies: every frame each one evaluates its transitions and keys the local
// rotations of its bones. Target: a steady frame allocates nothing (an allocation fails the benchmark).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "allocation_counter.h"
#include "platform/animation/animator.h"
#include "platform/engine/world.h"

namespace hm::animation {
namespace {

constexpr int kBones = 12;

AnimationClip walk_cycle() {
  AnimationClip clip;
  clip.name = "Walk";
  clip.loop = true;
  for (int bone = 0; bone < kBones; ++bone) {
    AnimationCurve curve;
    curve.path = "Bone" + std::to_string(bone);
    curve.property = CurveProperty::rotation;
    curve.keys = {{0.0f, {-20.0f, 0.0f, 0.0f}}, {0.5f, {20.0f, 0.0f, 0.0f}}, {1.0f, {-20.0f, 0.0f, 0.0f}}};
    clip.curves.push_back(std::move(curve));
  }
  return clip;
}

Animator& make_zombie(engine::World& world, int index) {
  engine::GameObject& root = world.create_object("Zombie" + std::to_string(index));
  for (int bone = 0; bone < kBones; ++bone) {
    world.create_object("Bone" + std::to_string(bone)).transform().set_parent(&root, false);
  }
  Animator& animator = root.add_component<Animator>();
  animator.parameters = {{"AnimState", ParameterKind::integer, 0}};
  animator.clips = {walk_cycle()};
  animator.states = {{"Idle", "", 1.0f}, {"Walk", "Walk", 1.0f}};
  AnimatorTransition to_walk;
  to_walk.from = "Idle";
  to_walk.to = "Walk";
  to_walk.conditions = {{"AnimState", ConditionMode::equals, 1}};
  AnimatorTransition to_idle;
  to_idle.from = "Walk";
  to_idle.to = "Idle";
  to_idle.conditions = {{"AnimState", ConditionMode::equals, 0}};
  animator.transitions = {to_walk, to_idle};
  return animator;
}

// A frame of range(0) walking zombies; every 30 frames each switches between idle and walk.
void BM_AnimatorFrame(benchmark::State& state) {
  engine::World world;
  std::vector<Animator*> animators;
  for (int i = 0; i < state.range(0); ++i) animators.push_back(&make_zombie(world, i));
  for (Animator* animator : animators) animator->set_integer("AnimState", 1);
  world.step(1.0f / 60.0f);
  world.step(1.0f / 60.0f);
  int frame = 0;
  bench::AllocationCount allocations(state);
  for (auto _ : state) {
    if (++frame % 30 == 0) {
      for (Animator* animator : animators) animator->set_integer("AnimState", (frame / 30) % 2);
    }
    world.step(1.0f / 60.0f);
  }
  allocations.report();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorFrame)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hm::animation

BENCHMARK_MAIN();
