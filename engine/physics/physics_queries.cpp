#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/physics_impl.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

using detail::ColliderEntry;
using detail::ColliderOf;
using detail::FromBullet;
using detail::kBodyTag;
using detail::ToBullet;

namespace {

constexpr float kMaxRayLength = 100000;  // metres: how far an unbounded ray reaches
// Up to this many objects on a ray's layers are tried one by one, their bounds first; with more,
// the broadphase's tree finds those on the ray. A rider's ground ray meets the few road meshes
// of a level, and walking the whole tree for it cost more than the ray itself.
constexpr std::size_t kMostLinearCandidates = 8;
constexpr std::size_t kCachedMasks = 4;
// A ray up to this long meets a mesh through the mesh tree's box query (see MeshRayCallback).
constexpr float kShortRayLength = 2;  // metres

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

// A short ray against the triangles of a mesh whose bounds overlap the ray's bounds. The mesh
// tree's box query skips whole subtrees on whole-number compares, where its ray walk tests every
// node it passes against the ray in floating point: for a rider's half-metre ground ray over a
// long road the box query is several times cheaper. The triangles met and the hit are the same.
struct MeshRayCallback : btTriangleRaycastCallback {
  MeshRayCallback(const btVector3& fromLocal, const btVector3& toLocal, const btCollisionObject& object,
                  btCollisionWorld::RayResultCallback& result)
      : btTriangleRaycastCallback(fromLocal, toLocal, result.m_flags), object(object), result(result) {
    m_hitFraction = result.m_closestHitFraction;
  }
  btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int partId, int triangleIndex) override {
    btCollisionWorld::LocalShapeInfo shapeInfo{partId, triangleIndex};
    btCollisionWorld::LocalRayResult hit(&object, &shapeInfo, object.getWorldTransform().getBasis() * hitNormalLocal,
                                         hitFraction);
    return result.addSingleResult(hit, true);
  }

  const btCollisionObject& object;
  btCollisionWorld::RayResultCallback& result;
};

void ShortRayOntoMesh(const btVector3& from, const btVector3& to, btCollisionObject& object,
                      btCollisionWorld::RayResultCallback& result) {
  const btTransform toLocal = object.getWorldTransform().inverse();
  const btVector3 a = toLocal * from, b = toLocal * to;
  MeshRayCallback meshRay(a, b, object, result);
  btVector3 low = a, high = a;
  low.setMin(b);
  high.setMax(b);
  auto& mesh = *static_cast<btBvhTriangleMeshShape*>(object.getCollisionShape());
  // A mesh is a collider's object of its own: its cells live with the collider's shape.
  detail::BulletShape& shape = static_cast<ColliderEntry*>(object.getUserPointer())->shape;
  if (!shape.cellsTried) {
    shape.cells = detail::MeshCells::Build(mesh);
    shape.cellsTried = true;
  }
  if (!shape.cells || !shape.cells->ProcessTriangles(meshRay, low, high)) mesh.processAllTriangles(&meshRay, low, high);
}

}  // namespace

const detail::RayCandidates& Physics::Impl::CandidatesFor(int layerMask) {
  const std::uint64_t layerChanges = owner.home.layerChanges();
  auto found = std::find_if(rayCandidates.begin(), rayCandidates.end(),
                            [layerMask](const detail::RayCandidates& c) { return c.layerMask == layerMask; });
  if (found != rayCandidates.end() && found->generation == generation && found->layerChanges == layerChanges)
    return *found;
  if (found == rayCandidates.end()) {
    if (rayCandidates.size() == kCachedMasks) rayCandidates.erase(rayCandidates.begin());
    found = rayCandidates.emplace(rayCandidates.end());
    found->layerMask = layerMask;
  }
  detail::RayCandidates& gathered = *found;
  gathered.generation = generation;
  gathered.layerChanges = layerChanges;
  gathered.objects.clear();
  gathered.tooMany = false;
  const auto mask = static_cast<std::uint32_t>(layerMask);
  const auto add = [&](btCollisionObject* object) {
    gathered.objects.push_back(object);
    gathered.tooMany = gathered.objects.size() > kMostLinearCandidates;
    return !gathered.tooMany;
  };
  // Layers as they are now, as the ray's own test reads them.
  for (const auto& entry : colliders)
    if (entry->object && (mask >> entry->owner->layer() & 1u) && !add(entry->object.get())) return gathered;
  for (const auto& entry : bodies) {
    if (entry->body && (detail::PartLayers(entry->parts) & mask) != 0 && !add(entry->body.get())) return gathered;
  }
  return gathered;
}

std::optional<RaycastHit> Physics::Impl::Raycast(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask, QueryTriggers triggers) {
  const Vector3 unit = direction.Normalized();
  const float length = std::min(maxDistance, kMaxRayLength);
  if (unit.Equals(Vector3::Zero()) || !(length > 0)) return std::nullopt;
  Refresh();
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + unit * length);
  RayCallback callback(layerMask, triggers);
  const detail::RayCandidates& candidates = CandidatesFor(layerMask);
  if (candidates.tooMany) {
    dynamics.rayTest(from, to, callback);
  } else {
    // What the broadphase walk would do for each object on the ray, nearest hit kept.
    const btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);
    for (btCollisionObject* object : candidates.objects) {
      btBroadphaseProxy* proxy = object->getBroadphaseHandle();
      btScalar entry = callback.m_closestHitFraction;
      btVector3 normal;
      if (!proxy || !btRayAabb(from, to, proxy->m_aabbMin, proxy->m_aabbMax, entry, normal) ||
          !callback.needsCollision(proxy))
        continue;
      if (length <= kShortRayLength && object->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE &&
          object->getUserIndex() == detail::kColliderTag)
        ShortRayOntoMesh(from, to, *object, callback);
      else
        btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(),
                                        object->getWorldTransform(), callback);
    }
  }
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
