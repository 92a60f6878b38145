#pragma once
// Bullet's box-tree broadphase with the moving body parts and character capsules ("movers") filed in a
// tree of their own. Movers never meet one another (collision_groups.h), yet a crowd of NPCs packs
// their parts together: in one shared tree every refiled part box was tested against all its
// neighbours before the group masks threw the pairs away, which cost most of a crowded step. Here a
// refiled mover box is tested against the tree of everything else only, and a refiled box of anything
// that meets movers (triggers, simulated bodies) against the movers' tree.
//
// Pairs are kept in one pair cache, as Bullet's own broadphase keeps them, and a pair lasts while the
// two fat boxes overlap, so what Bullet's narrow phase and our trigger test see is the same set of
// pairs as before, found by fewer box tests.

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace hm::physics {

class MoverBroadphase : public btBroadphaseInterface {
 public:
  // `mover_groups`: the collision groups filed apart; none of them may meet another of them.
  explicit MoverBroadphase(int mover_groups);
  MoverBroadphase(const MoverBroadphase&) = delete;
  MoverBroadphase& operator=(const MoverBroadphase&) = delete;
  ~MoverBroadphase() override;

  // How far ahead of a moving box its fat box reaches, in half sizes (Bullet's velocity prediction),
  // for movers and for everything else.
  void set_prediction(btScalar movers, btScalar others);

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                 void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                 btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
               const btVector3& aabbMin, const btVector3& aabbMax) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                btBroadphaseAabbCallback& callback) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  btOverlappingPairCache* getOverlappingPairCache() override { return &pairs_; }
  const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs_; }
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
  void resetPool(btDispatcher* dispatcher) override;
  void printStats() override {}

 private:
  bool is_mover(const btBroadphaseProxy& proxy) const {
    return (proxy.m_collisionFilterGroup & movers_) != 0;
  }
  bool meets_movers(const btBroadphaseProxy& proxy) const {
    return (proxy.m_collisionFilterMask & movers_) != 0;
  }
  // Pairs `proxy` with what its fat box overlaps in `tree`.
  void pair_in(const btDbvt& tree, btDbvtProxy& proxy);
  void pair_with_others(btDbvtProxy& mover);
  // Drops the pairs of a mover whose fat boxes no longer overlap.
  void drop_parted_pairs(btDispatcher* dispatcher);

  btHashedOverlappingPairCache pairs_;
  btDbvtBroadphase others_;  // everything but the movers, with Bullet's own pair search
  btDbvt mover_tree_;
  btNodeStack query_stack_;
  btNodeStack ray_stack_;
  int movers_;
  btScalar prediction_ = 0;
  bool movers_refiled_ = false;
};

}  // namespace hm::physics
