#pragma once

// The physics world's own state: a Bullet object for each registered collider and body, and what
// it was made from.
// Internal to the physics library: only its .cpp files include this header, since no engine
// header may name a Bullet type.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/loop/loop.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/bullet_conversions.h"
#include "engine/physics/bullet_shape.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_events.h"
#include "engine/physics/pair_filter.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine {
namespace detail {

struct Pose {
  Vector3 position;
  Quaternion rotation;

  bool Same(const Pose& other) const {
    return position.Equals(other.position) && rotation.Equals(other.rotation);
  }
};

// A registered collider. It has a Bullet object of its own when it is a trigger or static;
// otherwise it is a part of its rigid body's compound shape.
struct ColliderEntry {
  Collider* collider;
  GameObject* owner;  // the collider's object, read every step
  std::uint64_t serial;  // registration order: pairs are kept and told in this order
  Rigidbody* body = nullptr;  // as placed; valid while `placed`
  BulletShape shape;
  std::unique_ptr<btCollisionObject> object;
  unsigned version = ~0u;  // the collider's shape version that `shape` was built from
  bool placed = false;
  bool trigger = false;
  int layer = 0;
  Pose pose;  // where `object` was put last
  Pose from;  // the transform's placement it was worked out from
  bool moved = true;  // placed, put back or moved since Bullet last worked out its bounds
};

// Where a kinematic body is to be at the end of the step: Bullet reads it to work out the body's
// velocity. The default motion state also composes a centre-of-mass offset on every read, which a
// body placed by its own frame does not have.
struct KinematicTarget : btMotionState {
  explicit KinematicTarget(const btTransform& start) : target(start) {}
  void getWorldTransform(btTransform& worldTrans) const override { worldTrans = target; }
  void setWorldTransform(const btTransform& worldTrans) override { target = worldTrans; }
  btTransform target;
};

struct BodyEntry {
  Rigidbody* rigidbody;
  std::unique_ptr<btCompoundShape> shape;
  std::unique_ptr<KinematicTarget> motion;  // kinematic bodies: their target for the step
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderEntry*> parts;  // the compound's children, in order
  bool rebuild = true;
  bool kinematic = false;
  bool gravity = true;
  bool frozen = false;  // rotation frozen
  std::uint32_t partLayers = 0;  // a bit for each layer its child colliders are on: what queries may meet
  float mass = 1;
  int layer = 0;
  // A dynamic body's transform as last written back (a change is a teleport); a kinematic
  // body's target as last handed to Bullet.
  Pose pose;
  bool changed = true;  // built, put back or re-shaped since the last step
  // Steps in a row (up to 2) that left a kinematic body where it was, as it was: after one, Bullet
  // has its bounds; after two, also its velocity from the same target twice.
  int stillSteps = 0;
};

// A Bullet object's user index: what its user pointer points at.
constexpr int kColliderTag = 1;  // a ColliderEntry
constexpr int kBodyTag = 2;      // a BodyEntry

inline Pose ColliderPose(const Collider& collider) {
  const Transform& transform = collider.transform();
  return {transform.TransformPoint(collider.center()), transform.rotation()};
}

inline Pose TransformPose(const Transform& transform) { return {transform.position(), transform.rotation()}; }

inline btTransform ToBullet(const Pose& pose) {
  return btTransform(ToBullet(pose.rotation), ToBullet(pose.position));
}

// The collider behind one side of a Bullet result: for a body, `part` is its compound child.
inline Collider* ColliderOf(const btCollisionObject& object, int part) {
  if (object.getUserIndex() == kColliderTag)
    return static_cast<const ColliderEntry*>(object.getUserPointer())->collider;
  const auto& parts = static_cast<const BodyEntry*>(object.getUserPointer())->parts;
  if (parts.size() == 1) return parts[0]->collider;
  return part >= 0 && part < static_cast<int>(parts.size()) ? parts[part]->collider : nullptr;
}

// A bit for each layer a body's child colliders are on now.
inline std::uint32_t PartLayers(const std::vector<ColliderEntry*>& parts) {
  std::uint32_t layers = 0;
  for (const ColliderEntry* part : parts) layers |= 1u << part->collider->gameObject().layer();
  return layers;
}

// The Bullet objects a ray with one layer mask may meet, while the physics' make-up and the
// world's layers stay as they were when it was gathered.
struct RayCandidates {
  int layerMask = 0;
  std::uint64_t generation = 0, layerChanges = 0;
  bool tooMany = false;  // more than a linear walk beats the broadphase for
  std::vector<btCollisionObject*> objects;
};

// Bullet's world, which does not work out again the bounds of the collider objects that have
// not moved since it last did: most of a level (its roads and trigger zones) stands still, and
// Bullet would work out every object's bounds and update the broadphase with them every step.
// Bodies are always brought up to date, as Bullet does.
// Kinematic bodies that stand still (a level's crates) are left out alike, and out of the
// velocities Bullet works out from their targets every step.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override;
  void saveKinematicState(btScalar timeStep) override;
};

}  // namespace detail

struct Physics::Impl {
  explicit Impl(Physics& owner);
  ~Impl();

  // Registration (physics.cpp).
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);

  // Placement (physics_placement.cpp): Bullet objects made for the registered colliders and
  // bodies, anew when what they were made from has changed.
  void Refresh();
  void Place(detail::ColliderEntry& entry, Rigidbody* body);
  void Unplace(detail::ColliderEntry& entry);
  void Build(detail::BodyEntry& entry);

  // The step (physics_step.cpp): the scene's changes handed to Bullet, one fixed step, its
  // results handed back and its contacts gathered.
  void Step();
  void SyncBeforeStep();
  // A body's child colliders moved against it since the last step (a rider's part sliding
  // across its road): its compound follows them.
  // Whether any part moved.
  static bool SyncParts(detail::BodyEntry& entry);
  void Readd(btCollisionObject& object);
  void SyncAfterStep();
  void Gather();

  // Queries (physics_queries.cpp).
  std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                    int layerMask, QueryTriggers triggers);
  const detail::RayCandidates& CandidatesFor(int layerMask);

  Physics& owner;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  detail::PairFilter filter;
  detail::DynamicsWorld dynamics;

  std::vector<std::unique_ptr<detail::ColliderEntry>> colliders;
  std::vector<std::unique_ptr<detail::BodyEntry>> bodies;
  std::vector<detail::BulletShape> retiredShapes;  // kept until compounds that used them are rebuilt
  std::uint64_t nextSerial = 0;
  bool structureChanged = false;
  std::uint64_t generation = 0;  // goes up whenever Refresh remakes, adds or removes Bullet objects
  std::vector<detail::RayCandidates> rayCandidates;  // by layer mask, the few masks rays use
  bool refilterAll = false;
  bool gravityChanged = false;

  ContactEvents events;
  Loop::HandlerId stepHandler = 0, contactsHandler = 0;
};

}  // namespace engine
