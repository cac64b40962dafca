#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/loop/routine_scheduler.h"
#include "engine/loop/task_scope.h"
#include "engine/scene/object.h"

namespace engine {

class Collider;
class Collision;
class GameObject;
class Transform;
class Time;
class World;

// Per-frame calls a component takes part in; the loop skips components that opt out.
enum ComponentPhase : std::uint8_t {
  kPhaseFixedUpdate = 1 << 0,
  kPhaseUpdate = 1 << 1,
  kPhaseLateUpdate = 1 << 2,
  kPhaseContacts = 1 << 3,  // trigger and collision callbacks
};

// Behaviour attached to a game object. The engine calls the lifecycle members below; a component
// takes part in FixedUpdate, Update and LateUpdate, and is told of contacts, only when its class
// overrides them.
// Components are created with GameObject::AddComponent and destroyed with the World.
class Component : public Object {
 public:
  ~Component() override = default;

  // Once, when the object is first active in the hierarchy (at once if it already is).
  virtual void Awake() {}
  // Each time the component becomes active and enabled.
  virtual void OnEnable() {}
  // Once, before the component's first Update or LateUpdate.
  virtual void Start() {}
  // Once per fixed step, before the physics step.
  virtual void FixedUpdate() {}
  // Once per frame.
  virtual void Update() {}
  // Once per frame, after every Update, the routines and the tweens.
  virtual void LateUpdate() {}
  // Whether FixedUpdate, Update and LateUpdate have anything to do in the next frame. A loop
  // waiting on the outside world sleeps only while no component has; components that watch the
  // world every frame keep the default.
  virtual bool HasFrameWork() const { return true; }
  // Each time the component stops being active and enabled (also before destruction).
  virtual void OnDisable() {}
  // Once, when destroyed, if Awake was called.
  virtual void OnDestroy() {}
  // Contacts of a collider on this object (or under this object's rigid body), after each
  // physics step: `other` is the collider on the far side. Enter and Exit once, Stay every step
  // in between.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  // When the application is paused (true) or resumed (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  // Once, when the application quits.
  virtual void OnApplicationQuit() {}

  GameObject& gameObject() const { return *owner; }
  Transform& transform() const;
  World& world() const;
  const Time& time() const;

  bool enabled() const { return isEnabled; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const { return live; }
  bool takesContacts() const { return phases & kPhaseContacts; }  // overrides a contact callback

  // Routines belong to this component: they end when it is destroyed or its object deactivated.
  // On an inactive object nothing starts and an error is logged.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();
  // Async methods belong to this component too: `StartTask(&Rider::LockFor, this, 0.5f)`
  // starts one whose coroutine is destroyed, never resumed, once the component is (TaskScope).
  template <class F, class... Args>
  auto StartTask(F&& start, Args&&... args) {
    return tasks.Start(std::forward<F>(start), std::forward<Args>(args)...);
  }

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;

 private:
  friend class GameObject;
  friend class World;

  enum Slot { kStartSlot, kFixedUpdateSlot, kUpdateSlot, kLateUpdateSlot, kSlotCount };

  GameObject* owner = nullptr;
  std::uint8_t phases = 0;
  bool isEnabled = true;
  bool awoken = false;
  bool live = false;  // OnEnable delivered, OnDisable not yet
  bool started = false;
  bool destroying = false;
  std::array<int, kSlotCount> slots{-1, -1, -1, -1};  // places in the world's call lists
  TaskScope tasks;  // ends the component's tasks as it is destroyed
};

namespace detail {
// Whether T overrides a lifecycle member: a member named after the base's, with another type,
// is T's own. An inaccessible or overloaded one counts as overridden, to be safe.
#define VQ_OVERRIDES(member)                                                              \
  template <class T>                                                                      \
  consteval bool Overrides##member() {                                                    \
    if constexpr (requires { &T::member; })                                               \
      return !std::is_same_v<decltype(&T::member), decltype(&Component::member)>;         \
    else                                                                                  \
      return true;                                                                        \
  }
VQ_OVERRIDES(FixedUpdate)
VQ_OVERRIDES(Update)
VQ_OVERRIDES(LateUpdate)
VQ_OVERRIDES(OnTriggerEnter)
VQ_OVERRIDES(OnTriggerStay)
VQ_OVERRIDES(OnTriggerExit)
VQ_OVERRIDES(OnCollisionEnter)
VQ_OVERRIDES(OnCollisionStay)
VQ_OVERRIDES(OnCollisionExit)
#undef VQ_OVERRIDES

template <class T>
consteval std::uint8_t PhasesOf() {
  return (OverridesFixedUpdate<T>() ? kPhaseFixedUpdate : 0) |
         (OverridesUpdate<T>() ? kPhaseUpdate : 0) |
         (OverridesLateUpdate<T>() ? kPhaseLateUpdate : 0) |
         (OverridesOnTriggerEnter<T>() || OverridesOnTriggerStay<T>() || OverridesOnTriggerExit<T>() ||
                  OverridesOnCollisionEnter<T>() || OverridesOnCollisionStay<T>() ||
                  OverridesOnCollisionExit<T>()
              ? kPhaseContacts
              : 0);
}
}  // namespace detail

}  // namespace engine
