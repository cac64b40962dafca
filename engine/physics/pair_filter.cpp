/*
 * Decides whether Bullet computes a candidate pair: both objects are reduced to a Side, and rules
 * that do not depend on their order are applied to the two.
 */
#include "engine/physics/pair_filter.h"

#include "engine/physics/physics_impl.h"

namespace engine::detail {
namespace {

// What the pair rules need to know of one Bullet object.
struct Side {
  int layer;
  bool trigger;
  const Rigidbody* body;
  bool dynamic;
};

// The user index tells which type the user pointer has, so it is read before the cast. A
// collider's own object never counts as dynamic, even when its rigid body is.
Side Describe(const btCollisionObject& object) {
  if (object.getUserIndex() == kBodyTag) {
    const auto& entry = *static_cast<const BodyEntry*>(object.getUserPointer());
    return {entry.layer, false, entry.rigidbody, !entry.kinematic};
  }
  const auto& entry = *static_cast<const ColliderEntry*>(object.getUserPointer());
  return {entry.layer, entry.trigger, entry.body, false};
}

bool Interacts(const Side& a, const Side& b, const LayerCollisionMatrix& matrix) {
  // Keeps a trigger from meeting the solid parts of its own body.
  if (a.body && a.body == b.body) return false;
  if (!matrix.Collides(a.layer, b.layer)) return false;
  if (a.trigger || b.trigger) return a.body || b.body;
  return a.dynamic || b.dynamic;
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  return Interacts(Describe(*static_cast<const btCollisionObject*>(proxy0->m_clientObject)),
                   Describe(*static_cast<const btCollisionObject*>(proxy1->m_clientObject)), matrix);
}

}  // namespace engine::detail
