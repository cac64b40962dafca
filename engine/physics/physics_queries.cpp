#include <algorithm>
#include <cstdint>

#include "engine/physics/physics_impl.h"
#include "engine/scene/game_object.h"

namespace engine {

using detail::ColliderEntry;
using detail::ColliderOf;
using detail::FromBullet;
using detail::kBodyTag;
using detail::ToBullet;

namespace {

constexpr float kMaxRayLength = 100000;  // metres: how far an unbounded ray reaches

// The nearest accepted hit; a body is checked collider by collider as its children are hit.
struct RayCallback : btCollisionWorld::RayResultCallback {
  RayCallback(int layerMask, QueryTriggers triggers)
      : mask(static_cast<std::uint32_t>(layerMask)), withTriggers(triggers == QueryTriggers::Collide) {}

  bool Accepts(const Collider& collider) const {
    return (withTriggers || !collider.isTrigger()) && (mask >> collider.gameObject().layer() & 1u);
  }
  // A body is looked into only when one of its colliders is on a layer the ray meets (its
  // colliders are solid: triggers under a body are objects of their own).
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object.getUserIndex() == kBodyTag)
      return (static_cast<const detail::BodyEntry*>(object.getUserPointer())->partLayers & mask) != 0;
    return Accepts(*static_cast<const ColliderEntry*>(object.getUserPointer())->collider);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const btCollisionObject& object = *result.m_collisionObject;
    const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = ColliderOf(object, part);
    if (!collider || !Accepts(*collider)) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = &object;
    hit = collider;
    normal = normalInWorldSpace ? result.m_hitNormalLocal
                                : object.getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return result.m_hitFraction;
  }

  std::uint32_t mask;
  bool withTriggers;
  Collider* hit = nullptr;
  btVector3 normal;
};

}  // namespace

std::optional<RaycastHit> Physics::Impl::Raycast(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask, QueryTriggers triggers) {
  const Vector3 unit = direction.Normalized();
  const float length = std::min(maxDistance, kMaxRayLength);
  if (unit.Equals(Vector3::Zero()) || !(length > 0)) return std::nullopt;
  Refresh();
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + unit * length);
  RayCallback callback(layerMask, triggers);
  dynamics.rayTest(from, to, callback);
  if (!callback.hit) return std::nullopt;
  const float fraction = callback.m_closestHitFraction;
  return RaycastHit{origin + unit * (length * fraction), FromBullet(callback.normal.normalized()),
                    length * fraction, callback.hit};
}

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           int layerMask, QueryTriggers triggers) {
  return impl->Raycast(origin, direction, maxDistance, layerMask, triggers);
}

}  // namespace engine
