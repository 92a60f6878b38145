/*
 * Sends each proxy, by its collision group, either to Bullet's own broadphase or to the mover
 * tree, while both sides add to one pair cache. Creating a proxy or refiling its fat box searches
 * the opposite side at once and adds the pairs found. Pairs whose boxes have parted wait for
 * calculateOverlappingPairs, so that call belongs after a step's setAabb calls. Ray and box
 * queries visit both sides in turn.
 */
#include "platform/physics/mover_broadphase.h"

#include <new>

namespace hm::physics {
namespace {

// Files a pair of `proxy` with every leaf found whose groups and masks meet its own.
struct Pairing : btDbvt::ICollide {
  Pairing(btOverlappingPairCache& cache, btDbvtProxy& filed) : pairs(cache), proxy(filed) {}

  void Process(const btDbvtNode* leaf) override {
    auto* other = static_cast<btDbvtProxy*>(leaf->data);
    if (other == &proxy) return;
    // Both directions must agree. With the masks of collision_groups.h, a kinematic part (group 8,
    // mask 2 + 4 + 32 = 38) that finds a static collider (group 1) gives 1 & 38 = 0, so no pair is
    // made.
    if ((other->m_collisionFilterGroup & proxy.m_collisionFilterMask) == 0 ||
        (proxy.m_collisionFilterGroup & other->m_collisionFilterMask) == 0) {
      return;
    }
    // The cache hands back an existing pair instead of adding a second, so a refiled box may find
    // its old neighbours again.
    pairs.addOverlappingPair(&proxy, other);
  }

  btOverlappingPairCache& pairs;
  btDbvtProxy& proxy;
};

struct AabbTester : btDbvt::ICollide {
  explicit AabbTester(btBroadphaseAabbCallback& to) : callback(to) {}
  void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btDbvtProxy*>(leaf->data)); }
  btBroadphaseAabbCallback& callback;
};

struct RayTester : btDbvt::ICollide {
  explicit RayTester(btBroadphaseRayCallback& to) : callback(to) {}
  void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btDbvtProxy*>(leaf->data)); }
  btBroadphaseRayCallback& callback;
};

}  // namespace

// others_ points at pairs_ without owning it, so pairs_ has to stay declared first: built before
// others_ and destroyed after it.
MoverBroadphase::MoverBroadphase(const int mover_groups) : others_(&pairs_), movers_(mover_groups) {}

MoverBroadphase::~MoverBroadphase() = default;

void MoverBroadphase::set_prediction(const btScalar movers, const btScalar others) {
  prediction_ = movers;
  others_.setVelocityPrediction(others);
}

btBroadphaseProxy* MoverBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                const int shapeType, void* userPtr,
                                                const int collisionFilterGroup, const int collisionFilterMask,
                                                btDispatcher* dispatcher) {
  // Later calls repeat this test through is_mover(), so a proxy's group bits must not change while
  // it lives, or it would be sought on the wrong side.
  if ((collisionFilterGroup & movers_) == 0) {
    auto* proxy = static_cast<btDbvtProxy*>(others_.createProxy(
        aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher));
    if (meets_movers(*proxy)) pair_in(mover_tree_, *proxy);
    return proxy;
  }
  auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
      btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
  // One id counter for both trees: the pair cache tells proxies apart by these ids.
  proxy->m_uniqueId = ++others_.m_gid;
  proxy->stage = 0;
  proxy->leaf = mover_tree_.insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
  pair_with_others(*proxy);
  return proxy;
}

void MoverBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  if (!is_mover(*proxy)) {
    others_.destroyProxy(proxy, dispatcher);
    return;
  }
  auto* mover = static_cast<btDbvtProxy*>(proxy);
  mover_tree_.remove(mover->leaf);
  // The cache holds bare pointers to the proxy, so its pairs must go before its memory does.
  pairs_.removeOverlappingPairsContainingProxy(mover, dispatcher);
  mover->~btDbvtProxy();
  btAlignedFree(mover);
}

void MoverBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
  auto* dbvt_proxy = static_cast<btDbvtProxy*>(proxy);
  if (!is_mover(*proxy)) {
    if (!meets_movers(*proxy)) {
      others_.setAabb(proxy, aabbMin, aabbMax, dispatcher);
      return;
    }
    // Bullet refiles the box (new fat box, or from its resting tree to its moving one) only now and
    // then; only a refiled box can meet movers it did not meet before.
    const btDbvtNode* leaf = dbvt_proxy->leaf;
    // A copy, because refiling can change the same leaf's volume in place, and the pointer alone
    // would then look unchanged.
    const btDbvtVolume before = leaf->volume;
    others_.setAabb(proxy, aabbMin, aabbMax, dispatcher);
    if (dbvt_proxy->leaf != leaf || NotEqual(before, dbvt_proxy->leaf->volume))
      pair_in(mover_tree_, *dbvt_proxy);
    return;
  }
  // As Bullet's moving tree does: a box still inside its fat box stays filed; one that left it is
  // refiled with a fat box reaching ahead the way it went, or, when it jumped clear, at its new place.
  btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  btDbvtNode* leaf = dbvt_proxy->leaf;
  bool refiled = true;
  if (leaf->volume.Contain(box)) {
    refiled = false;  // most steps of a walking crowd
  } else if (Intersect(leaf->volume, box)) {
    // Measured from the last real box, so this must come before m_aabbMin is overwritten below.
    // For a box 2 wide and a prediction of 0.5, ahead is 2 / 2 * 0.5 = 0.5; moving towards
    // negative x turns it into -0.5, which reaches out on the low side. An axis without movement
    // keeps the positive sign.
    const btVector3 delta = aabbMin - proxy->m_aabbMin;
    btVector3 ahead = (proxy->m_aabbMax - proxy->m_aabbMin) / 2 * prediction_;
    for (int axis = 0; axis < 3; ++axis) {
      if (delta[axis] < 0) ahead[axis] = -ahead[axis];
    }
    mover_tree_.update(leaf, box, ahead, gDbvtMargin);
  } else {
    // Filed without margin or reach, so the next move that leaves this exact box but still
    // overlaps it files a fat one.
    mover_tree_.update(leaf, box);
  }
  proxy->m_aabbMin = aabbMin;
  proxy->m_aabbMax = aabbMax;
  if (refiled) {
    pair_with_others(*dbvt_proxy);
    // Creating a mover does not set this, since it only adds pairs, and destroyProxy removes its
    // own at once.
    movers_refiled_ = true;
  }
}

void MoverBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
  aabbMin = proxy->m_aabbMin;
  aabbMax = proxy->m_aabbMax;
}

void MoverBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                              btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                              const btVector3& aabbMax) {
  others_.rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
  RayTester tester(rayCallback);
  // m_lambda_max is read after the first search, so a callback that shortened the ray there
  // narrows this one too.
  mover_tree_.rayTestInternal(mover_tree_.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse,
                              rayCallback.m_signs, rayCallback.m_lambda_max, aabbMin, aabbMax, ray_stack_,
                              tester);
}

void MoverBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                               btBroadphaseAabbCallback& callback) {
  others_.aabbTest(aabbMin, aabbMax, callback);
  AabbTester tester(callback);
  // pair_in uses the same query_stack_, so a callback must not create or move proxies, or start
  // another box test, during this search.
  mover_tree_.collideTVNoStackAlloc(mover_tree_.m_root, btDbvtVolume::FromMM(aabbMin, aabbMax), query_stack_,
                                    tester);
}

void MoverBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  others_.calculateOverlappingPairs(dispatcher);
  mover_tree_.optimizeIncremental(1);
  if (movers_refiled_) drop_parted_pairs(dispatcher);
  movers_refiled_ = false;
}

void MoverBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  others_.getBroadphaseAabb(aabbMin, aabbMax);
  if (mover_tree_.empty()) return;
  const btDbvtVolume& movers = mover_tree_.m_root->volume;
  // Bullet reports a zero-sized box at the origin when it holds nothing; merging that would
  // stretch movers spanning 5 to 7 on an axis into 0 to 7.
  if (others_.m_sets[0].empty() && others_.m_sets[1].empty()) {
    aabbMin = movers.Mins();
    aabbMax = movers.Maxs();
    return;
  }
  aabbMin.setMin(movers.Mins());
  aabbMax.setMax(movers.Maxs());
}

void MoverBroadphase::resetPool(btDispatcher* dispatcher) {
  // Bullet starts its id counter again when it resets; it may do so only when no mover holds an id.
  if (!mover_tree_.empty()) return;
  others_.resetPool(dispatcher);
  mover_tree_.clear();
}

void MoverBroadphase::pair_in(const btDbvt& tree, btDbvtProxy& proxy) {
  Pairing pairing(pairs_, proxy);
  tree.collideTVNoStackAlloc(tree.m_root, proxy.leaf->volume, query_stack_, pairing);
}

void MoverBroadphase::pair_with_others(btDbvtProxy& mover) {
  pair_in(others_.m_sets[btDbvtBroadphase::DYNAMIC_SET], mover);
  pair_in(others_.m_sets[btDbvtBroadphase::FIXED_SET], mover);
}

void MoverBroadphase::drop_parted_pairs(btDispatcher* dispatcher) {
  btBroadphasePairArray& pairs = pairs_.getOverlappingPairArray();
  for (int i = 0; i < pairs.size();) {
    auto* a = static_cast<btDbvtProxy*>(pairs[i].m_pProxy0);
    auto* b = static_cast<btDbvtProxy*>(pairs[i].m_pProxy1);
    // Compares the filed fat boxes, not the real ones, so a pair outlasts small gaps. Pairs of two
    // non-movers are left to Bullet.
    if ((is_mover(*a) || is_mover(*b)) && !Intersect(a->leaf->volume, b->leaf->volume)) {
      pairs_.removeOverlappingPair(a, b, dispatcher);  // the last pair takes its place
      continue;
    }
    ++i;
  }
}

}  // namespace hm::physics
