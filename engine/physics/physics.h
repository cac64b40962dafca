#pragma once

#include <memory>
#include <optional>

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"
#include "engine/physics/layer_collision_matrix.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/world_service.h"

namespace engine {

class Collider;
class Rigidbody;
class World;

// The physics world of one World: it steps in FramePhase::PhysicsStep and delivers trigger and
// collision callbacks in FramePhase::Contacts, to both sides of each pair.
// - Triggers report a pair when either side has a rigid body (kinematic counts); solid colliders
//   report collisions when at least one side is a dynamic body. Layer pairs the matrix ignores
//   report nothing.
// - Enter and Exit come once, Stay every step in between. A pair also exits when its layers stop
//   interacting (at the next step) or a side is disabled or destroyed (at once, while both still
//   exist). Callbacks go to the active and enabled components that override them, on the
//   collider's object and on its rigid body's object.
// - Colliders touching within kContactOffset count as touching. A step finds contacts where
//   dynamic bodies stand as it begins (kinematic ones have made their moves by then). A trigger
//   pair touches exactly while that step's overlap test finds it, however many pairs the world
//   holds; solid pairs keep their contact points from step to step, as the solver needs them.
// - Collision callbacks read the step's contact points in place: a Collision is valid only
//   during the callback it is given to.
// - Static colliders follow their transforms at each step; a trigger on a dynamic body is placed
//   from its transform before each step, so it trails the body by one step.
// - Queries see colliders where the last step put them (new ones where they were enabled), with
//   the layers and trigger flags of now.
// Main thread only.
class Physics final : public WorldService {
 public:
  static constexpr float kContactOffset = 0.01f;  // metres

  explicit Physics(World& world);
  ~Physics() override;

  static Physics& Of(World& world);  // made on first use

  // The nearest collider on a layer in `layerMask` along the ray, within maxDistance metres of
  // origin; triggers only when asked. A zero direction hits nothing.
  std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                    float maxDistance = Mathf::Infinity, int layerMask = kAllLayers,
                                    QueryTriggers triggers = QueryTriggers::Ignore);

  // Layers 0..31, else std::out_of_range. Takes effect at the next step.
  void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  bool GetIgnoreLayerCollision(int layer1, int layer2) const;

  const Vector3& gravity() const { return worldGravity; }  // metres per second squared
  void SetGravity(const Vector3& metresPerSecondSquared);

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Impl;

  void Changed();  // a collider's or body's shape, size or kind changed
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);

  World& home;
  LayerCollisionMatrix matrix;
  Vector3 worldGravity{0, -9.81f, 0};
  std::unique_ptr<Impl> impl;
};

}  // namespace engine
