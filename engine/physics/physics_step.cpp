#include <algorithm>

#include "engine/physics/physics_impl.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace engine {

using detail::ColliderOf;
using detail::ColliderPose;
using detail::FromBullet;
using detail::Pose;
using detail::ToBullet;
using detail::TransformPose;

void Physics::Impl::Step() {
  SyncBeforeStep();
  const float step = owner.home.time().fixedDeltaTime();
  dynamics.stepSimulation(step, 0, step);
  SyncAfterStep();
  Gather();
}

void Physics::Impl::SyncBeforeStep() {
  Refresh();
  const btVector3 gravity = ToBullet(owner.worldGravity);
  for (auto& entry : colliders) {
    if (!entry->object) continue;
    if (const int layer = entry->owner->layer(); layer != entry->layer || refilterAll) {
      entry->layer = layer;
      Readd(*entry->object);
    }
    if (Pose from = TransformPose(entry->owner->transform()); !from.Same(entry->from)) {
      entry->from = from;
      entry->pose = ColliderPose(*entry->collider);
      entry->object->setWorldTransform(ToBullet(entry->pose));
      entry->moved = true;
    }
  }
  for (auto& entry : bodies) {
    Rigidbody& rigidbody = *entry->rigidbody;
    btRigidBody& body = *entry->body;
    entry->partLayers = detail::PartLayers(entry->parts);  // what the queries of this step go by
    if (body.getCollisionShape() == entry->shape.get() && SyncParts(*entry)) entry->changed = true;
    if (const int layer = rigidbody.gameObject().layer(); layer != entry->layer || refilterAll) {
      entry->layer = layer;
      Readd(body);
      entry->changed = true;
    }
    const Transform& transform = rigidbody.transform();
    const Pose target{rigidbody.targetPosition ? *rigidbody.targetPosition : transform.position(),
                      rigidbody.targetRotation ? *rigidbody.targetRotation : transform.rotation()};
    if (entry->kinematic) {
      if (!target.Same(entry->pose)) {
        entry->pose = target;
        entry->motion->setWorldTransform(ToBullet(target));
        entry->changed = true;
      }
      entry->stillSteps = entry->changed ? 0 : std::min(entry->stillSteps + 1, 2);
      entry->changed = false;
      continue;
    }
    bool wake = false;
    if (!target.Same(entry->pose)) {
      body.setWorldTransform(ToBullet(target));
      body.setInterpolationWorldTransform(body.getWorldTransform());
      wake = true;
    }
    if (entry->gravity != rigidbody.useGravity() || gravityChanged) {
      entry->gravity = rigidbody.useGravity();
      body.setGravity(entry->gravity ? gravity : btVector3(0, 0, 0));
      wake = true;
    }
    if (rigidbody.velocitySet) {
      body.setLinearVelocity(ToBullet(rigidbody.velocity()));
      body.setAngularVelocity(ToBullet(rigidbody.angularVelocity() * Mathf::Deg2Rad));
      wake = true;
    }
    if (!rigidbody.pendingForce.Equals(Vector3::Zero())) {
      body.applyCentralForce(ToBullet(rigidbody.pendingForce));
      wake = true;
    }
    if (wake) body.activate();
  }
  refilterAll = false;
  gravityChanged = false;
}

bool Physics::Impl::SyncParts(detail::BodyEntry& entry) {
  constexpr btScalar kSame = 1e-10f;  // squared metres, and squared quaternion components
  const btTransform worldToBody = ToBullet(TransformPose(entry.rigidbody->transform())).inverse();
  bool moved = false;
  for (std::size_t i = 0; i < entry.parts.size(); ++i) {
    const btTransform local = worldToBody * ToBullet(ColliderPose(*entry.parts[i]->collider));
    const btTransform& was = entry.shape->getChildTransform(static_cast<int>(i));
    const btQuaternion turn = local.getRotation() - was.getRotation();
    if (local.getOrigin().distance2(was.getOrigin()) <= kSame && turn.length2() <= kSame) continue;
    entry.shape->updateChildTransform(static_cast<int>(i), local, false);
    moved = true;
  }
  if (moved) entry.shape->recalculateLocalAabb();
  return moved;
}

void Physics::Impl::Readd(btCollisionObject& object) {
  // Taking an object out and back makes the broadphase filter its pairs anew.
  if (auto* body = btRigidBody::upcast(&object)) {
    dynamics.removeRigidBody(body);
    dynamics.addRigidBody(body);
  } else {
    dynamics.removeCollisionObject(&object);
    dynamics.addCollisionObject(&object);  // with bounds of its own making, without Bullet's margin
    static_cast<detail::ColliderEntry*>(object.getUserPointer())->moved = true;
  }
}

void Physics::Impl::SyncAfterStep() {
  for (auto& entry : bodies) {
    Rigidbody& rigidbody = *entry->rigidbody;
    const btRigidBody& body = *entry->body;
    Transform& transform = rigidbody.transform();
    if (!entry->kinematic) {
      const btTransform& placed = body.getWorldTransform();
      transform.SetPositionAndRotation(FromBullet(placed.getOrigin()), FromBullet(placed.getRotation()));
      entry->pose = TransformPose(transform);
    } else {
      if (rigidbody.targetPosition) transform.SetPosition(*rigidbody.targetPosition);
      if (rigidbody.targetRotation) transform.SetRotation(*rigidbody.targetRotation);
    }
    rigidbody.linear = FromBullet(body.getLinearVelocity());
    rigidbody.angular = FromBullet(body.getAngularVelocity()) * Mathf::Rad2Deg;
    rigidbody.velocitySet = false;
    rigidbody.pendingForce = Vector3::Zero();
    rigidbody.targetPosition.reset();
    rigidbody.targetRotation.reset();
  }
}

namespace {

// Whether `object` is a kinematic body that has stood still, as it was, for `steps` steps in a row.
bool StandsStill(const btCollisionObject& object, int steps) {
  if (object.getUserIndex() != detail::kBodyTag) return false;
  const auto& entry = *static_cast<const detail::BodyEntry*>(object.getUserPointer());
  return entry.kinematic && entry.stillSteps >= steps;
}

// What Bullet's broadphase does when told an unchanged box for an object of its dynamic set
// whose tree box holds it still: the object counts as just updated (it moves to the current
// stage), so it is not moved into the set of objects that stand still. Keeping the sets as they
// were keeps the order in which pairs are found and rays meet objects, and with it the race.
// False when the object is not in that state; then it takes Bullet's own update.
bool RefreshUnmoved(btDbvtBroadphase& broadphase, btDbvtProxy& proxy) {
  if (proxy.stage == btDbvtBroadphase::STAGECOUNT ||
      !proxy.leaf->volume.Contain(btDbvtVolume::FromMM(proxy.m_aabbMin, proxy.m_aabbMax)))
    return false;
  ++broadphase.m_updates_call;
  btDbvtProxy*& was = broadphase.m_stageRoots[proxy.stage];  // unlinked from its stage's list
  if (proxy.links[0]) proxy.links[0]->links[1] = proxy.links[1]; else was = proxy.links[1];
  if (proxy.links[1]) proxy.links[1]->links[0] = proxy.links[0];
  btDbvtProxy*& now = broadphase.m_stageRoots[broadphase.m_stageCurrent];  // and put first in the current one
  proxy.links[0] = nullptr;
  proxy.links[1] = now;
  if (now) now->links[0] = &proxy;
  now = &proxy;
  proxy.stage = broadphase.m_stageCurrent;
  return true;
}

}  // namespace

void detail::DynamicsWorld::updateAabbs() {
  auto& broadphase = static_cast<btDbvtBroadphase&>(*getBroadphase());
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* object = m_collisionObjects[i];
    auto& proxy = *static_cast<btDbvtProxy*>(object->getBroadphaseHandle());
    if (object->getUserIndex() == kColliderTag) {
      auto& entry = *static_cast<ColliderEntry*>(object->getUserPointer());
      if (!entry.moved && RefreshUnmoved(broadphase, proxy)) continue;
      entry.moved = false;
    } else if (StandsStill(*object, 1) && RefreshUnmoved(broadphase, proxy)) {
      continue;
    }
    updateSingleAabb(object);
  }
}

void detail::DynamicsWorld::saveKinematicState(btScalar timeStep) {
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
    // Bullet's own test, and then ours: the same target twice gives the velocity it has.
    if (body == nullptr || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject() ||
        StandsStill(*body, 2))
      continue;
    body->saveKinematicState(timeStep);
  }
}

void Physics::Impl::Gather() {
  events.BeginStep();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    int partA = -1, partB = -1;
    bool touches = false;
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
      const btManifoldPoint& contact = manifold.getContactPoint(p);
      if (contact.getDistance() > kContactOffset) continue;
      if (!touches) partA = contact.m_index0, partB = contact.m_index1;
      touches = true;
      events.AddPoint(FromBullet(contact.getPositionWorldOnB()), FromBullet(contact.m_normalWorldOnB),
                      contact.getDistance());
    }
    // Bullet keeps a point while the pair's bounds overlap, moving it with both sides along its
    // first normal: for a trigger, which nothing pushes out, a point made as a collider passed
    // the middle only sinks deeper as the collider leaves. Nothing is solved with a trigger's
    // points, so each step starts its pairs afresh and they touch while that step finds overlap.
    if (!manifold.getBody0()->hasContactResponse() || !manifold.getBody1()->hasContactResponse())
      manifold.clearManifold();
    if (!touches) continue;
    Collider* a = ColliderOf(*manifold.getBody0(), partA);
    Collider* b = ColliderOf(*manifold.getBody1(), partB);
    if (!a || !b) {
      events.DropPoints();
      continue;
    }
    events.AddPair(*a, a->entry->serial, *b, b->entry->serial, a->entry->trigger || b->entry->trigger);
  }
}

}  // namespace engine
