/*
 * Turns the touching pairs of a physics step into enter, stay and exit callbacks. A pair's points
 * go in through AddPoint before its AddPair; Deliver then compares the step's pairs with those
 * that touched before, queues the tellings and runs them. Leave ends a collider's pairs at once,
 * even from inside a callback, so the queue, the current telling and the sides already begun are
 * shared state that both methods keep consistent.
 */
#include "engine/physics/contact_events.h"

#include <algorithm>
#include <exception>

#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace engine {

// Orders by serials and not by addresses, which keeps the callback order independent of memory
// layout. With the trigger flag last, a pair that turns into a trigger is a different pair: one
// exits, the other enters.
bool ContactEvents::Pair::Before(const Pair& other) const {
  if (serialA != other.serialA) return serialA < other.serialA;
  if (serialB != other.serialB) return serialB < other.serialB;
  return trigger < other.trigger;
}

bool ContactEvents::Pair::Same(const Pair& other) const {
  return a == other.a && b == other.b && trigger == other.trigger;
}

void ContactEvents::BeginStep() {
  stepPairs.clear();
  stepPoints.clear();
  pairPoints = 0;
}

void ContactEvents::AddPoint(const Vector3& point, const Vector3& normal, float separation) {
  stepPoints.toA.push_back({point, normal, separation});
  stepPoints.toB.push_back({point, -normal, separation});
}

// Forgets the points added since the last AddPair, leaving those of earlier pairs.
void ContactEvents::DropPoints() {
  stepPoints.toA.resize(pairPoints);
  stepPoints.toB.resize(pairPoints);
}

void ContactEvents::AddPair(Collider& a, std::uint64_t serialA, Collider& b, std::uint64_t serialB,
                            bool trigger) {
  // Whatever was added since the previous AddPair belongs to this pair: with 4 points claimed and
  // 6 stored, first is 4 and count 2.
  const int first = pairPoints;
  const int count = static_cast<int>(stepPoints.toA.size()) - first;
  pairPoints = static_cast<int>(stepPoints.toA.size());
  if (serialA < serialB) {
    stepPairs.push_back({&a, &b, serialA, serialB, trigger, first, count});
    return;
  }
  // The lower serial becomes side a, so serials 7 and 3 are stored as 3 and 7. The points must
  // change sides too, or each collider would get the other's normals.
  std::swap_ranges(stepPoints.toA.begin() + first, stepPoints.toA.end(), stepPoints.toB.begin() + first);
  stepPairs.push_back({&b, &a, serialB, serialA, trigger, first, count});
}

void ContactEvents::Deliver() {
  std::sort(stepPairs.begin(), stepPairs.end(), [](const Pair& x, const Pair& y) { return x.Before(y); });
  // Two manifolds of one pair (rare) count once, with the first one's points.
  stepPairs.erase(std::unique(stepPairs.begin(), stepPairs.end(),
                              [](const Pair& x, const Pair& y) { return x.Same(y); }),
                  stepPairs.end());
  tellings.clear();
  auto note = [&](const Pair& pair, Stage stage) {
    tellings.push_back({pair.a, pair.b, pair.trigger, pair.firstPoint, pair.pointCount, stage});
  };
  size_t was = 0, now = 0;
  // Merges two sorted lists: with 1-2 and 3-4 touching before and 3-4 and 5-6 now, 1-2 exits, 3-4
  // stays and 5-6 enters. Leave's erasing keeps touching sorted.
  while (was < touching.size() || now < stepPairs.size()) {
    if (now == stepPairs.size() || (was < touching.size() && touching[was].Before(stepPairs[now]))) {
      note(touching[was++], Stage::Exit);
    } else if (was == touching.size() || stepPairs[now].Before(touching[was])) {
      note(stepPairs[now++], Stage::Enter);
    } else {
      note(stepPairs[now++], Stage::Stay);
      ++was;
    }
  }
  // Swapped before any callback runs, so that Leave edits the new set of pairs and the tellings'
  // point ranges index this step's points. BeginStep then clears the old data.
  std::swap(touching, stepPairs);
  std::swap(points, stepPoints);
  BeginStep();
  // Leave marks entries while this runs, and adds none.
  for (nextTelling = 0; nextTelling < tellings.size();) {
    const Telling& telling = tellings[nextTelling++];
    if (telling.dropped || !telling.a || !telling.b) continue;
    current = &telling;
    currentBegun = 0;
    Tell(telling);
    current = nullptr;
    // With current null again, a Leave made by one of these exits defers nothing more.
    std::vector<Telling> exits = std::move(deferredExits);
    deferredExits.clear();
    for (const Telling& exit : exits)
      if (exit.a && exit.b) Tell(exit);
  }
  tellings.clear();
  nextTelling = 0;
}

void ContactEvents::Leave(const Collider& leaving) {
  std::vector<Telling> exits;
  for (const Pair& pair : touching)
    if (pair.Involves(&leaving)) exits.push_back({pair.a, pair.b, pair.trigger, 0, 0, Stage::Exit});
  // Callbacks of this step still to come are not given; a pair whose Enter was one of them
  // never began, so it does not exit either.
  for (size_t i = nextTelling; i < tellings.size(); ++i) {
    Telling& telling = tellings[i];
    // A queued Exit is kept: its pair has already gone from touching, so no second exit was
    // collected above.
    if (telling.stage == Stage::Exit || !(telling.a == &leaving || telling.b == &leaving)) continue;
    telling.dropped = true;
    if (telling.stage == Stage::Enter)
      std::erase_if(exits, [&](const Telling& exit) {
        return exit.a == telling.a && exit.b == telling.b && exit.trigger == telling.trigger;
      });
  }
  // Erased before the exits are told, so a callback that calls Leave again, or the next Deliver,
  // does not end these pairs twice.
  std::erase_if(touching, [&](const Pair& pair) { return pair.Involves(&leaving); });
  std::erase_if(stepPairs, [&](const Pair& pair) { return pair.Involves(&leaving); });
  for (Telling& exit : exits) {
    // In the pair being told now, a side hears its exit after the call under way reached it.
    if (current && exit.a == current->a && exit.b == current->b && exit.trigger == current->trigger) {
      // If a's callback removes a collider before b was told, a hears the exit now, while b first
      // gets the call under way and then its deferred exit.
      Telling later = exit;
      later.sides = kBothSides & ~currentBegun;
      exit.sides = currentBegun;
      if (later.sides) deferredExits.push_back(later);
    }
    if (exit.a && exit.b) Tell(exit);
  }
}

template <class Call>
void ContactEvents::TellReceivers(Collider& self, const Ref<Collider>& other, const Call& call) {
  // The collider's own object, and its body's object when that is another.
  Ref<GameObject> receivers[2] = {self.gameObject(), nullptr};
  // Skipped when the body sits on the collider's own object, which would otherwise be told twice.
  if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != &self.gameObject())
    receivers[1] = body->gameObject();
  for (const Ref<GameObject>& receiver : receivers)
    for (size_t i = 0; receiver && other && i < receiver->components().size(); ++i) {
      // Indexed, with the size and both refs read again each time, because a callback may change
      // the component list or end an object.
      Component& component = *receiver->components()[i];
      if (!component.takesContacts() || !component.isActiveAndEnabled()) continue;
      try {
        call(component);
      } catch (...) {  // callbacks are game code: a failure is logged and the others still run
        Log::Exception(std::current_exception());
      }
    }
}

template <class CallA, class CallB>
void ContactEvents::TellSides(const Telling& telling, const CallA& callA, const CallB& callB) {
  // Compared by address: an exit told from Leave is a separate Telling and must not mark sides of
  // the current one.
  const bool isCurrent = &telling == current;
  if (telling.sides & kSideA) {
    // Marked before the callbacks, so a Leave made inside one already counts this side as reached.
    if (isCurrent) currentBegun |= kSideA;
    TellReceivers(*telling.a, telling.b, callA);
  }
  if ((telling.sides & kSideB) && telling.a && telling.b) {
    if (isCurrent) currentBegun |= kSideB;
    TellReceivers(*telling.b, telling.a, callB);
  }
}

void ContactEvents::Tell(const Telling& telling) {
  const Stage stage = telling.stage;
  if (telling.trigger) {
    auto tell = [stage](Collider& other) {
      return [stage, &other](Component& component) {
        if (stage == Stage::Enter) component.OnTriggerEnter(other);
        else if (stage == Stage::Stay) component.OnTriggerStay(other);
        else component.OnTriggerExit(other);
      };
    };
    TellSides(telling, tell(*telling.b), tell(*telling.a));
    return;
  }
  auto velocityOf = [](const Collider& collider) {
    const Rigidbody* body = collider.attachedRigidbody();
    return body ? body->velocity() : Vector3::Zero();
  };
  // Delivery changes no points: they stay put until the next step's are gathered.
  auto contacts = [&](const std::vector<ContactPoint>& side) {
    if (stage == Stage::Exit) return std::span<const ContactPoint>();
    return std::span<const ContactPoint>(side).subspan(telling.firstPoint, telling.pointCount);
  };
  // Taken once, before either side is told, so a's callbacks cannot alter what b receives. With a
  // at 3 m/s and b at -1 along x, a gets 4 and b gets -4.
  const Vector3 relative = velocityOf(*telling.a) - velocityOf(*telling.b);
  const Collision toA(*telling.b, relative, contacts(points.toA));
  const Collision toB(*telling.a, -relative, contacts(points.toB));
  auto tell = [stage](const Collision& collision) {
    return [stage, &collision](Component& component) {
      if (stage == Stage::Enter) component.OnCollisionEnter(collision);
      else if (stage == Stage::Stay) component.OnCollisionStay(collision);
      else component.OnCollisionExit(collision);
    };
  };
  TellSides(telling, tell(toA), tell(toB));
}

}  // namespace engine
