#include "engine/physics/physics.h"

#include <stdexcept>
#include <string>

#include "engine/physics/bullet_allocator.h"
#include "engine/physics/physics_impl.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace engine {

using detail::BodyEntry;
using detail::ColliderEntry;

namespace {
constexpr btScalar kBroadphaseMargin = 1;  // metres
// Before main, so no block Bullet frees was taken from another allocator.
const bool bulletPooled = detail::InstallPooledAllocator();
}  // namespace

Physics::Impl::Impl(Physics& owner)
    : owner(owner), dispatcher(&configuration), filter(owner.matrix),
      dynamics(&dispatcher, &broadphase, &solver, &configuration) {
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  // Bullet's broadphase re-sorts an object whenever it leaves its bounds plus this margin (a
  // process-wide setting, 5 cm by default): a rider covers 30 cm a step and was re-sorted every
  // step. A metre keeps it in place for a few steps at the price of a few more candidate pairs,
  // which the narrow phase settles exactly.
  gDbvtMargin = kBroadphaseMargin;
  dynamics.setGravity(btVector3(0, 0, 0));  // each body gets its own, following useGravity
}

Physics::Impl::~Impl() {
  for (auto& entry : colliders) {
    entry->collider->entry = nullptr;
    if (entry->object) dynamics.removeCollisionObject(entry->object.get());
  }
  for (auto& entry : bodies) {
    entry->rigidbody->entry = nullptr;
    if (entry->body) dynamics.removeRigidBody(entry->body.get());
  }
}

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
