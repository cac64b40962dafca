#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/colliders.h"
#include "engine/physics/contact_events.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

static_assert(sizeof(btScalar) == sizeof(float) && sizeof(Vector3) == 3 * sizeof(float),
              "mesh vertices are handed to Bullet in place");

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// A collider's Bullet shape, with the mesh data it reads in place.
struct BulletShape {
  std::vector<Vector3> vertices;
  std::vector<std::int32_t> indices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::unique_ptr<btCollisionShape> shape;
};

std::unique_ptr<btCollisionShape> CapsuleShape(const CapsuleCollider& capsule, const Vector3& scale) {
  const float along[] = {scale.x, scale.y, scale.z};
  const int axis = static_cast<int>(capsule.direction());
  const float across = std::max(along[(axis + 1) % 3], along[(axis + 2) % 3]);
  const float radius = capsule.radius() * across;
  const float middle = std::max(capsule.height() * along[axis] - 2 * radius, 0.0f);  // the cylinder
  switch (capsule.direction()) {
    case CapsuleAxis::X: return std::make_unique<btCapsuleShapeX>(radius, middle);
    case CapsuleAxis::Y: return std::make_unique<btCapsuleShape>(radius, middle);
    case CapsuleAxis::Z: return std::make_unique<btCapsuleShapeZ>(radius, middle);
  }
  return nullptr;
}

void MeshShape(const MeshCollider& mesh, const Vector3& scale, BulletShape& built) {
  if (mesh.triangleCount() == 0) {
    built.shape = std::make_unique<btEmptyShape>();
    return;
  }
  for (const Vector3& vertex : mesh.vertices()) built.vertices.push_back(Vector3::Scale(vertex, scale));
  built.indices = mesh.indices();
  built.mesh = std::make_unique<btTriangleIndexVertexArray>(
      mesh.triangleCount(), built.indices.data(), static_cast<int>(3 * sizeof(std::int32_t)),
      static_cast<int>(built.vertices.size()), &built.vertices.front().x, static_cast<int>(sizeof(Vector3)));
  built.shape = std::make_unique<btBvhTriangleMeshShape>(built.mesh.get(), true);
}

// Sizes are scaled by the object's world scale as it is now.
BulletShape BuildShape(const Collider& collider) {
  const Vector3 lossy = collider.transform().lossyScale();
  const Vector3 scale{std::abs(lossy.x), std::abs(lossy.y), std::abs(lossy.z)};
  BulletShape built;
  switch (collider.kind()) {
    case ColliderKind::Box:
      built.shape = std::make_unique<btBoxShape>(
          ToBullet(Vector3::Scale(static_cast<const BoxCollider&>(collider).size(), scale) * 0.5f));
      break;
    case ColliderKind::Sphere:
      built.shape = std::make_unique<btSphereShape>(static_cast<const SphereCollider&>(collider).radius() *
                                                    std::max({scale.x, scale.y, scale.z}));
      break;
    case ColliderKind::Capsule:
      built.shape = CapsuleShape(static_cast<const CapsuleCollider&>(collider), scale);
      break;
    case ColliderKind::Mesh:
      MeshShape(static_cast<const MeshCollider&>(collider), scale, built);
      break;
  }
  return built;
}

}  // namespace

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
};

struct BodyEntry {
  Rigidbody* rigidbody;
  std::unique_ptr<btCompoundShape> shape;
  std::unique_ptr<btDefaultMotionState> motion;  // kinematic bodies: their target for the step
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderEntry*> parts;  // the compound's children, in order
  bool rebuild = true;
  bool kinematic = false;
  bool gravity = true;
  float mass = 1;
  int layer = 0;
  Pose pose;  // a dynamic body's transform as last written back: a change is a teleport
};

}  // namespace detail

using detail::BodyEntry;
using detail::ColliderEntry;
using detail::Pose;

namespace {

constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;
constexpr float kMaxRayLength = 100000;  // metres: how far an unbounded ray reaches
// Sleeping thresholds: a body slower than this for two seconds rests until something wakes it.
constexpr float kSleepSpeed = 0.05f;         // metres per second
constexpr float kSleepAngularSpeed = 0.05f;  // radians per second

Pose ColliderPose(const Collider& collider) {
  const Transform& transform = collider.transform();
  return {transform.TransformPoint(collider.center()), transform.rotation()};
}

Pose TransformPose(const Transform& transform) { return {transform.position(), transform.rotation()}; }

btTransform ToBullet(const Pose& pose) { return btTransform(ToBullet(pose.rotation), ToBullet(pose.position)); }

// What the pair rules need to know of one Bullet object.
struct Side {
  int layer;
  bool trigger;
  const Rigidbody* body;
  bool dynamic;
};

Side Describe(const btCollisionObject& object) {
  if (object.getUserIndex() == kBodyTag) {
    const auto& entry = *static_cast<const BodyEntry*>(object.getUserPointer());
    return {entry.layer, false, entry.rigidbody, !entry.kinematic};
  }
  const auto& entry = *static_cast<const ColliderEntry*>(object.getUserPointer());
  return {entry.layer, entry.trigger, entry.body, false};
}

bool Interacts(const Side& a, const Side& b, const LayerCollisionMatrix& matrix) {
  if (a.body && a.body == b.body) return false;
  if (!matrix.Collides(a.layer, b.layer)) return false;
  if (a.trigger || b.trigger) return a.body || b.body;
  return a.dynamic || b.dynamic;
}

// Keeps the pairs the rules rule out out of the broadphase, so Bullet never computes them.
struct PairFilter : btOverlapFilterCallback {
  explicit PairFilter(const LayerCollisionMatrix& matrix) : matrix(matrix) {}
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    return Interacts(Describe(*static_cast<const btCollisionObject*>(proxy0->m_clientObject)),
                     Describe(*static_cast<const btCollisionObject*>(proxy1->m_clientObject)), matrix);
  }
  const LayerCollisionMatrix& matrix;
};

// The collider behind one side of a Bullet result: for a body, `part` is its compound child.
Collider* ColliderOf(const btCollisionObject& object, int part) {
  if (object.getUserIndex() == kColliderTag)
    return static_cast<const ColliderEntry*>(object.getUserPointer())->collider;
  const auto& parts = static_cast<const BodyEntry*>(object.getUserPointer())->parts;
  if (parts.size() == 1) return parts[0]->collider;
  return part >= 0 && part < static_cast<int>(parts.size()) ? parts[part]->collider : nullptr;
}

// The nearest accepted hit; a body is checked collider by collider as its children are hit.
struct RayCallback : btCollisionWorld::RayResultCallback {
  RayCallback(int layerMask, QueryTriggers triggers)
      : mask(static_cast<std::uint32_t>(layerMask)), withTriggers(triggers == QueryTriggers::Collide) {}

  bool Accepts(const Collider& collider) const {
    return (withTriggers || !collider.isTrigger()) && (mask >> collider.gameObject().layer() & 1u);
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object.getUserIndex() == kBodyTag ||
           Accepts(*static_cast<const ColliderEntry*>(object.getUserPointer())->collider);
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

struct Physics::Impl {
  explicit Impl(Physics& owner)
      : owner(owner), dispatcher(&configuration), filter(owner.matrix),
        dynamics(&dispatcher, &broadphase, &solver, &configuration) {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    dynamics.setGravity(btVector3(0, 0, 0));  // each body gets its own, following useGravity
  }

  ~Impl() {
    for (auto& entry : colliders) {
      entry->collider->entry = nullptr;
      if (entry->object) dynamics.removeCollisionObject(entry->object.get());
    }
    for (auto& entry : bodies) {
      entry->rigidbody->entry = nullptr;
      if (entry->body) dynamics.removeRigidBody(entry->body.get());
    }
  }

  // Registration.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);

  // Placement: Bullet objects made, moved and refiltered to match the scene.
  void Refresh();
  void Place(ColliderEntry& entry, Rigidbody* body);
  void Unplace(ColliderEntry& entry);
  void Build(BodyEntry& entry);
  void Readd(btCollisionObject& object);
  void SyncBeforeStep();
  void SyncAfterStep();

  // Stepping and contacts.
  void Step();
  void Gather();

  std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                    int layerMask, QueryTriggers triggers);

  Physics& owner;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  PairFilter filter;
  btDiscreteDynamicsWorld dynamics;

  std::vector<std::unique_ptr<ColliderEntry>> colliders;
  std::vector<std::unique_ptr<BodyEntry>> bodies;
  std::vector<BulletShape> retiredShapes;  // kept until compounds that used them are rebuilt
  std::uint64_t nextSerial = 0;
  bool structureChanged = false;
  bool refilterAll = false;
  bool gravityChanged = false;

  ContactEvents events;
  Loop::HandlerId stepHandler = 0, contactsHandler = 0;
};

void Physics::Impl::Add(Collider& collider) {
  auto entry = std::make_unique<ColliderEntry>();
  entry->collider = &collider;
  entry->owner = &collider.gameObject();
  entry->serial = nextSerial++;
  collider.entry = entry.get();
  colliders.push_back(std::move(entry));
  structureChanged = true;
}

void Physics::Impl::Remove(Collider& collider) {
  ColliderEntry* entry = collider.entry;
  Unplace(*entry);
  retiredShapes.push_back(std::move(entry->shape));
  collider.entry = nullptr;
  structureChanged = true;
  events.Leave(collider);
  std::erase_if(colliders, [&](const auto& owned) { return owned.get() == entry; });
}

void Physics::Impl::Add(Rigidbody& body) {
  auto entry = std::make_unique<BodyEntry>();
  entry->rigidbody = &body;
  body.entry = entry.get();
  bodies.push_back(std::move(entry));
  structureChanged = true;  // colliders on it and under it find it
}

void Physics::Impl::Remove(Rigidbody& body) {
  BodyEntry* entry = body.entry;
  if (entry->body) dynamics.removeRigidBody(entry->body.get());
  for (auto& collider : colliders)
    if (collider->placed && collider->body == &body) Unplace(*collider);
  body.entry = nullptr;
  structureChanged = true;
  std::erase_if(bodies, [&](const auto& owned) { return owned.get() == entry; });
}

void Physics::Impl::Unplace(ColliderEntry& entry) {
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
    retiredShapes.push_back(std::move(entry.shape));
    entry.shape = BuildShape(collider);
    entry.version = collider.version;
  }
  entry.body = body;
  entry.trigger = collider.isTrigger();
  entry.placed = true;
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
}

void Physics::Impl::Build(BodyEntry& entry) {
  Rigidbody& rigidbody = *entry.rigidbody;
  if (entry.body) dynamics.removeRigidBody(entry.body.get());
  entry.pose = TransformPose(rigidbody.transform());
  const btTransform bodyToWorld = ToBullet(entry.pose);
  const btTransform worldToBody = bodyToWorld.inverse();
  entry.shape = std::make_unique<btCompoundShape>(false);
  entry.parts.clear();
  for (auto& collider : colliders)
    if (collider->placed && collider->body == &rigidbody && !collider->object) {
      entry.shape->addChildShape(worldToBody * ToBullet(ColliderPose(*collider->collider)),
                                 collider->shape.shape.get());
      entry.parts.push_back(collider.get());
    }
  // A lone collider centred on the body's own object needs no compound around it.
  btCollisionShape* shape = entry.shape.get();
  if (entry.parts.size() == 1 && &entry.parts[0]->collider->gameObject() == &rigidbody.gameObject() &&
      entry.parts[0]->collider->center().Equals(Vector3::Zero()))
    shape = entry.parts[0]->shape.shape.get();
  entry.kinematic = rigidbody.isKinematic();
  entry.mass = rigidbody.mass();
  entry.layer = rigidbody.gameObject().layer();
  const btScalar mass = entry.kinematic ? 0 : entry.mass;
  btVector3 inertia(0, 0, 0);
  if (!entry.kinematic) {
    if (entry.parts.empty())
      btSphereShape(0.5f).calculateLocalInertia(mass, inertia);  // a shapeless body turns as a ball
    else
      shape->calculateLocalInertia(mass, inertia);
  }
  entry.motion = entry.kinematic ? std::make_unique<btDefaultMotionState>(bodyToWorld) : nullptr;
  btRigidBody::btRigidBodyConstructionInfo info(mass, entry.motion.get(), shape, inertia);
  info.m_startWorldTransform = bodyToWorld;
  entry.body = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *entry.body;
  body.setUserIndex(kBodyTag);
  body.setUserPointer(&entry);
  if (entry.kinematic) {
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setSleepingThresholds(kSleepSpeed, kSleepAngularSpeed);
    body.setLinearVelocity(ToBullet(rigidbody.velocity()));
    body.setAngularVelocity(ToBullet(rigidbody.angularVelocity() * Mathf::Deg2Rad));
  }
  entry.gravity = rigidbody.useGravity();
  body.setGravity(entry.gravity && !entry.kinematic ? ToBullet(owner.worldGravity) : btVector3(0, 0, 0));
  dynamics.addRigidBody(&body);
  entry.rebuild = false;
}

void Physics::Impl::Readd(btCollisionObject& object) {
  // Taking an object out and back makes the broadphase filter its pairs anew.
  if (auto* body = btRigidBody::upcast(&object)) {
    dynamics.removeRigidBody(body);
    dynamics.addRigidBody(body);
  } else {
    dynamics.removeCollisionObject(&object);
    dynamics.addCollisionObject(&object);
  }
}

void Physics::Impl::Refresh() {
  if (!structureChanged) return;
  structureChanged = false;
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
    if (entry->rebuild || entry->kinematic != rigidbody.isKinematic() || entry->mass != rigidbody.mass())
      Build(*entry);
  }
  retiredShapes.clear();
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
    }
  }
  for (auto& entry : bodies) {
    Rigidbody& rigidbody = *entry->rigidbody;
    btRigidBody& body = *entry->body;
    if (const int layer = rigidbody.gameObject().layer(); layer != entry->layer || refilterAll) {
      entry->layer = layer;
      Readd(body);
    }
    const Transform& transform = rigidbody.transform();
    const Pose target{rigidbody.targetPosition ? *rigidbody.targetPosition : transform.position(),
                      rigidbody.targetRotation ? *rigidbody.targetRotation : transform.rotation()};
    if (entry->kinematic) {
      entry->motion->setWorldTransform(ToBullet(target));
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

void Physics::Impl::Step() {
  SyncBeforeStep();
  const float step = owner.home.time().fixedDeltaTime();
  dynamics.stepSimulation(step, 0, step);
  SyncAfterStep();
  Gather();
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

Physics::Physics(World& world) : home(world), impl(std::make_unique<Impl>(*this)) {
  Loop& loop = world.loop();
  impl->stepHandler = loop.AddPhaseHandler(FramePhase::PhysicsStep, [this] { impl->Step(); });
  impl->contactsHandler = loop.AddPhaseHandler(FramePhase::Contacts, [this] { impl->events.Deliver(); });
}

Physics::~Physics() {
  home.loop().RemovePhaseHandler(impl->stepHandler);
  home.loop().RemovePhaseHandler(impl->contactsHandler);
}

Physics& Physics::Of(World& world) { return world.service<Physics>(); }

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           int layerMask, QueryTriggers triggers) {
  return impl->Raycast(origin, direction, maxDistance, layerMask, triggers);
}

namespace {
void CheckLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount)
    throw std::out_of_range("Physics: layer " + std::to_string(layer) + " is outside 0..31");
}
}  // namespace

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  CheckLayer(layer1);
  CheckLayer(layer2);
  matrix.SetCollides(layer1, layer2, !ignore);
  impl->refilterAll = true;
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) const {
  CheckLayer(layer1);
  CheckLayer(layer2);
  return !matrix.Collides(layer1, layer2);
}

void Physics::SetGravity(const Vector3& metresPerSecondSquared) {
  worldGravity = metresPerSecondSquared;
  impl->gravityChanged = true;
}

void Physics::Changed() { impl->structureChanged = true; }
void Physics::Add(Collider& collider) { impl->Add(collider); }
void Physics::Remove(Collider& collider) { impl->Remove(collider); }
void Physics::Add(Rigidbody& body) { impl->Add(body); }
void Physics::Remove(Rigidbody& body) { impl->Remove(body); }

}  // namespace engine
