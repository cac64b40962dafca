#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/ref.h"

namespace engine {

// The pairs of colliders touching after each physics step, told to the components on both sides
// as Enter, Stay and Exit, pair by pair in the order the colliders were registered. Part of the
// physics world; main thread only.
class ContactEvents {
 public:
  // Each step: BeginStep, then for each touching pair its points (normals from b towards a),
  // then the pair; `serial`s give the colliders' registration order.
  void BeginStep();
  void AddPoint(const Vector3& point, const Vector3& normal, float separation);
  void AddPair(Collider& a, std::uint64_t serialA, Collider& b, std::uint64_t serialB, bool trigger);
  void DropPoints();  // the points since the last pair belong to none

  // Tells what changed since the last step's pairs.
  void Deliver();
  // `leaving` is being disabled or destroyed: its exits are told now, while both sides still
  // exist, and nothing more of it is told.
  void Leave(const Collider& leaving);

 private:
  enum class Stage { Enter, Stay, Exit };

  struct Pair {
    Collider* a;
    Collider* b;
    std::uint64_t serialA, serialB;  // serialA < serialB
    bool trigger;
    int firstPoint;
    int pointCount;

    bool Before(const Pair& other) const;
    bool Same(const Pair& other) const;
    bool Involves(const Collider* collider) const { return a == collider || b == collider; }
  };
  // A step's points, each as side a and as side b is told it: the callbacks read them in place.
  struct Points {
    std::vector<ContactPoint> toA, toB;
    void clear() {
      toA.clear();
      toB.clear();
    }
  };
  enum Side : std::uint8_t { kSideA = 1, kSideB = 2, kBothSides = 3 };

  // One callback to give, holding on to both sides in case callbacks destroy them.
  struct Telling {
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger;
    int firstPoint;
    int pointCount;
    Stage stage;
    std::uint8_t sides = kBothSides;  // who is told
    bool dropped = false;  // a side left before its turn
  };

  void Tell(const Telling& telling);
  template <class CallA, class CallB>
  void TellSides(const Telling& telling, const CallA& callA, const CallB& callB);
  template <class Call>
  void TellReceivers(Collider& self, const Ref<Collider>& other, const Call& call);

  std::vector<Pair> touching, stepPairs;  // as of the last delivered step; found by this one
  Points points, stepPoints;  // as of the last delivered step; found by this one
  std::vector<Telling> tellings;  // being delivered
  size_t nextTelling = 0;
  const Telling* current = nullptr;  // the one whose callbacks run now
  std::uint8_t currentBegun = 0;     // its sides whose callbacks have begun
  std::vector<Telling> deferredExits;  // of the current pair, to the sides yet to hear it
  int pairPoints = 0;  // where the points of the next pair begin
};

}  // namespace engine
