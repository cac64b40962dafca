/*
 * Turns colliders and rigidbodies into Bullet objects and renews them when their structure
 * changes. Refresh drives the rest: it re-places each collider whose body, trigger state or shape
 * version differs, then builds the bodies that need it. A trigger or a collider without a body
 * gets a collision object of its own, while a solid collider under a body is only marked, and
 * Build gathers it into that body's shape. Colliders go first because placing or unplacing one
 * sets the rebuild flag that the body pass reads.
 */
#include "engine/physics/physics_impl.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace engine {

using detail::BodyEntry;
using detail::BuildShape;
using detail::ColliderEntry;
using detail::ColliderPose;
using detail::kBodyTag;
using detail::kColliderTag;
using detail::ToBullet;
using detail::TransformPose;

namespace {
// Sleeping thresholds: a body slower than this for two seconds rests until something wakes it.
constexpr float kSleepSpeed = 0.05f;         // metres per second
constexpr float kSleepAngularSpeed = 0.05f;  // radians per second
}  // namespace

void Physics::Impl::Unplace(ColliderEntry& entry) {
  // An object of its own leaves the world before it is freed, since Bullet keeps a raw pointer to
  // it. A part of a body has no object to remove, so its body is flagged for Build instead.
  if (entry.object) {
    dynamics.removeCollisionObject(entry.object.get());
    entry.object.reset();
  } else if (entry.placed && entry.body) {
    entry.body->entry->rebuild = true;
  }
  entry.placed = false;
}

void Physics::Impl::Place(ColliderEntry& entry, Rigidbody* body) {
  const Collider& collider = *entry.collider;
  if (entry.version != collider.version) {
    // The old shape may still be a child of a body's compound, so it stays alive until Refresh has
    // rebuilt the bodies and clears this list.
    retiredShapes.push_back(std::move(entry.shape));
    entry.shape = BuildShape(collider);
    entry.version = collider.version;
  }
  entry.body = body;
  entry.trigger = collider.isTrigger();
  entry.placed = true;
  // The object stays null on this path, and Build picks its parts by that, so a trigger under the
  // same body never joins the compound.
  if (body && !entry.trigger) {
    body->entry->rebuild = true;
    return;
  }
  entry.layer = collider.gameObject().layer();
  entry.from = TransformPose(collider.transform());
  entry.pose = ColliderPose(collider);
  entry.object = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *entry.object;
  object.setCollisionShape(entry.shape.shape.get());
  object.setWorldTransform(ToBullet(entry.pose));
  object.setUserIndex(kColliderTag);
  object.setUserPointer(&entry);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (entry.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (body) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;  // it moves with its body
  object.setCollisionFlags(flags);
  dynamics.addCollisionObject(&object);
  // Makes the next step compute the bounds in full instead of taking the shortcut for unmoved
  // objects.
  entry.moved = true;
}

void Physics::Impl::Build(BodyEntry& entry) {
  Rigidbody& rigidbody = *entry.rigidbody;
  // Out of the world first, because the shape, motion state and body it uses are all replaced
  // below.
  if (entry.body) dynamics.removeRigidBody(entry.body.get());
  entry.pose = TransformPose(rigidbody.transform());
  const btTransform bodyToWorld = ToBullet(entry.pose);
  const btTransform worldToBody = bodyToWorld.inverse();
  entry.shape = std::make_unique<btCompoundShape>(false);
  entry.parts.clear();
  for (auto& collider : colliders)
    if (collider->placed && collider->body == &rigidbody && !collider->object) {
      // Children are placed relative to the body: with an unturned body at (10, 0, 0), a collider
      // pose at (10, 2, 0) becomes (0, 2, 0). Parts and children share their index, which
      // SyncParts relies on.
      entry.shape->addChildShape(worldToBody * ToBullet(ColliderPose(*collider->collider)),
                                 collider->shape.shape.get());
      entry.parts.push_back(collider.get());
    }
  entry.partLayers = detail::PartLayers(entry.parts);
  // A lone collider centred on the body's own object needs no compound around it.
  btCollisionShape* shape = entry.shape.get();
  if (entry.parts.size() == 1 && &entry.parts[0]->collider->gameObject() == &rigidbody.gameObject() &&
      entry.parts[0]->collider->center().Equals(Vector3::Zero()))
    shape = entry.parts[0]->shape.shape.get();
  entry.kinematic = rigidbody.isKinematic();
  entry.frozen = rigidbody.freezeRotation();
  entry.mass = rigidbody.mass();
  entry.layer = rigidbody.gameObject().layer();
  // Bullet gets zero for a kinematic body, but entry.mass keeps the component's value, or Refresh
  // would see a difference and rebuild it each time.
  const btScalar mass = entry.kinematic ? 0 : entry.mass;
  btVector3 inertia(0, 0, 0);
  // Inertia left at zero gives zero inverse inertia, so contacts cannot turn the body.
  if (!entry.kinematic && !entry.frozen) {
    if (entry.parts.empty())
      btSphereShape(0.5f).calculateLocalInertia(mass, inertia);  // a shapeless body turns as a ball
    else
      shape->calculateLocalInertia(mass, inertia);
  }
  entry.motion = entry.kinematic ? std::make_unique<detail::KinematicTarget>(bodyToWorld) : nullptr;
  btRigidBody::btRigidBodyConstructionInfo info(mass, entry.motion.get(), shape, inertia);
  // A dynamic body has no motion state, so Bullet takes its starting pose from here.
  info.m_startWorldTransform = bodyToWorld;
  entry.body = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *entry.body;
  body.setUserIndex(kBodyTag);
  body.setUserPointer(&entry);
  if (entry.kinematic) {
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setActivationState(DISABLE_DEACTIVATION);
  } else {
    // Without this flag addRigidBody would overwrite the gravity set below with the world's own.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (entry.frozen) body.setAngularFactor(0);
    body.setSleepingThresholds(kSleepSpeed, kSleepAngularSpeed);
    // A new Bullet body starts at rest, so a rebuild carries the velocities over; 180 degrees per
    // second becomes about 3.14 radians.
    body.setLinearVelocity(ToBullet(rigidbody.velocity()));
    body.setAngularVelocity(ToBullet(rigidbody.angularVelocity() * Mathf::Deg2Rad));
  }
  entry.gravity = rigidbody.useGravity();
  body.setGravity(entry.gravity && !entry.kinematic ? ToBullet(owner.worldGravity) : btVector3(0, 0, 0));
  dynamics.addRigidBody(&body);
  entry.rebuild = false;
  entry.changed = true;
}

void Physics::Impl::Refresh() {
  if (!structureChanged) return;
  structureChanged = false;
  // Outdates the cached ray candidates, which hold raw pointers to objects that may be replaced
  // below.
  ++generation;
  for (auto& entry : colliders) {
    const Collider& collider = *entry->collider;
    Rigidbody* body = collider.attachedRigidbody();
    if (body && !body->entry) body = nullptr;  // enabled but not yet told: static until it is
    if (entry->placed && entry->body == body && entry->trigger == collider.isTrigger() &&
        entry->version == collider.version)
      continue;
    Unplace(*entry);
    Place(*entry, body);
  }
  for (auto& entry : bodies) {
    const Rigidbody& rigidbody = *entry->rigidbody;
    if (entry->rebuild || entry->kinematic != rigidbody.isKinematic() || entry->mass != rigidbody.mass() ||
        entry->frozen != rigidbody.freezeRotation())
      Build(*entry);
  }
  retiredShapes.clear();
}

}  // namespace engine
