/*
 * Makes tweens, plays them once a frame and kills them in bulk. The factories wrap what they
 * change, if anything, in a TweenValue, have Add put a new state into the store, and return a
 * handle that finds it by id. The frame loop calls Tick, which advances the clocks of playing
 * tweens, shows them through Goto, fires onComplete at the end and lastly compacts the store.
 * Until then a killed state stays in its slot.
 */
#include "engine/tween/tween_manager.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/loop/loop.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_store.h"

namespace engine {
namespace {

// Unclamped blends, so Back curves overshoot; rotations take the shorter arc at constant speed.
float Blend(float a, float b, float t) { return Mathf::LerpUnclamped(a, b, t); }
Vector3 Blend(const Vector3& a, const Vector3& b, float t) {
  return Vector3::LerpUnclamped(a, b, t);
}
Quaternion Blend(const Quaternion& a, const Quaternion& b, float t) {
  return Quaternion::SlerpUnclamped(a, b, t);
}
Color Blend(const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, t); }

// A value blended from where it was at the start to `end`; Get and Set are any callables.
template <class V, class Get, class Set>
class Interpolated final : public detail::TweenValue {
 public:
  Interpolated(Get get, Set set, const V& end)
      : get(std::move(get)), set(std::move(set)), end(end) {}
  // Runs when Goto first starts the tween, so a change made to the value during the delay becomes
  // part of the start.
  void Capture() override { start = get(); }
  void Apply(float eased) override { set(Blend(start, end, eased)); }

 private:
  Get get;
  Set set;
  V start{};
  V end;
};

template <class V, class Get, class Set>
std::unique_ptr<detail::TweenValue> Interpolate(Get get, Set set, const V& end) {
  return std::make_unique<Interpolated<V, Get, Set>>(std::move(get), std::move(set), end);
}

// A part of a transform, read and written through its accessor and setter.
template <auto Get, auto Set, class V>
std::unique_ptr<detail::TweenValue> TransformPart(Transform& transform, const V& end) {
  // Both lambdas hold the transform by reference. Callers must pass it as the tween's target too,
  // since the alive() checks before Capture and Apply keep a destroyed one from being touched.
  return Interpolate<V>([&transform] { return (transform.*Get)(); },
                        [&transform](const V& v) { (transform.*Set)(v); }, end);
}

// A damped swing of the local scale around its start; it ends exactly where it began.
class Punch final : public detail::TweenValue {
 public:
  Punch(Transform& transform, const Vector3& punch, int vibrato, float elasticity)
      : transform(transform),
        punch(punch),
        swings(static_cast<float>(vibrato)),
        elasticity(Mathf::Clamp01(elasticity)) {}
  void Capture() override { start = transform.localScale(); }
  void Apply(float eased) override {
    // Each swing is one full sine period. With 10 swings, eased 0.025 gives sin(pi / 2) = 1, the
    // first outward peak, and the fade below leaves 0.975 of the punch.
    float wave = std::sin(eased * swings * 2 * Mathf::Pi);
    // The negative half is the swing past the start: at elasticity 0.5 a trough of -1 becomes
    // -0.5, and at 0 it is flattened onto the start.
    if (wave < 0) wave *= elasticity;
    transform.SetLocalScale(start + punch * (wave * (1 - eased)));
  }

 private:
  Transform& transform;
  Vector3 punch;
  float swings;
  float elasticity;
  Vector3 start;
};

// Ends the live top-level tweens that `match`; returns how many.
template <class Match>
int KillWhere(detail::TweenStore& store, bool complete, Match match) {
  int killed = 0;
  auto& slots = store.slots();
  // By index: completing may make new tweens, which are spared.
  for (size_t i = 0, count = slots.size(); i < count; ++i) {
    // The slot is read afresh each round because adding a tween may move the slots; the state
    // itself is held by pointer and stays put while Complete runs.
    detail::TweenState* tween = slots[i].state.get();
    if (!tween || tween->killed || !match(*tween)) continue;
    if (complete)
      tween->Complete(true);
    else
      tween->killed = true;
    ++killed;
  }
  return killed;
}

}  // namespace

TweenManager& TweenManager::Of(World& world) { return world.service<TweenManager>(); }

// The handler's initialiser uses frameLoop, which must therefore stay declared before tickHandler.
TweenManager::TweenManager(World& world)
    : frameLoop(world.loop()),
      store(std::make_shared<detail::TweenStore>()),
      tickHandler(frameLoop.AddPhaseHandler(FramePhase::Tweens, [this] { Tick(); })) {}

// The handler captured `this`, so the loop must drop it before the manager goes. Releasing the
// store afterwards expires the weak pointers in the handles.
TweenManager::~TweenManager() { frameLoop.RemovePhaseHandler(tickHandler); }

detail::TweenState& TweenManager::Add(const char* what, float seconds) {
  auto state = std::make_unique<detail::TweenState>();
  // Checked before the state reaches the store, so a rejected time leaves no tween behind.
  state->duration = detail::CheckedSeconds(what, seconds);
  // Copied now, so a later SetDefaultEase does not alter this tween.
  state->ease = ease;
  state->createdFrame = frameLoop.time().currentFrame();
  return store->Add(std::move(state));
}

Tween TweenManager::Make(const char* what, float seconds, std::unique_ptr<detail::TweenValue> value,
                         TweenTarget target) {
  auto& state = Add(what, seconds);
  state.value = std::move(value);
  state.target = std::move(target);
  return Tween(store, state.id);
}

Tween TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                       float seconds) {
  // The empty target guards nothing, so the getter and setter may run until the tween ends. If
  // they touch a scene object, the caller can add the guard with SetTarget.
  return Make("TweenManager::To", seconds,
              Interpolate<float>(std::move(getter), std::move(setter), end), {});
}

Tween TweenManager::To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                       const Vector3& end, float seconds) {
  return Make("TweenManager::To", seconds,
              Interpolate<Vector3>(std::move(getter), std::move(setter), end), {});
}

Tween TweenManager::To(std::function<Color()> getter, std::function<void(const Color&)> setter,
                       const Color& end, float seconds) {
  return Make("TweenManager::To", seconds,
              Interpolate<Color>(std::move(getter), std::move(setter), end), {});
}

Tween TweenManager::Move(Transform& transform, const Vector3& position, float seconds) {
  return Make("TweenManager::Move", seconds,
              TransformPart<&Transform::position, &Transform::SetPosition>(transform, position),
              transform);
}

Tween TweenManager::LocalMove(Transform& transform, const Vector3& localPosition, float seconds) {
  return Make("TweenManager::LocalMove", seconds,
              TransformPart<&Transform::localPosition, &Transform::SetLocalPosition>(transform,
                                                                                     localPosition),
              transform);
}

Tween TweenManager::Rotate(Transform& transform, const Quaternion& rotation, float seconds) {
  return Make("TweenManager::Rotate", seconds,
              TransformPart<&Transform::rotation, &Transform::SetRotation>(transform, rotation),
              transform);
}

Tween TweenManager::LocalRotate(Transform& transform, const Quaternion& localRotation,
                                float seconds) {
  return Make("TweenManager::LocalRotate", seconds,
              TransformPart<&Transform::localRotation, &Transform::SetLocalRotation>(transform,
                                                                                     localRotation),
              transform);
}

Tween TweenManager::Scale(Transform& transform, const Vector3& localScale, float seconds) {
  return Make(
      "TweenManager::Scale", seconds,
      TransformPart<&Transform::localScale, &Transform::SetLocalScale>(transform, localScale),
      transform);
}

Tween TweenManager::PunchScale(Transform& transform, const Vector3& punch, float seconds,
                               int vibrato, float elasticity) {
  if (vibrato < 1)
    throw std::invalid_argument(fmt::format(
        "TweenManager::PunchScale: expected a vibrato of at least 1 swing, got {}", vibrato));
  return Make("TweenManager::PunchScale", seconds,
              std::make_unique<Punch>(transform, punch, vibrato, elasticity), transform);
}

Tween TweenManager::DelayedCall(float seconds, std::function<void()> callback) {
  const double delay = detail::CheckedSeconds("TweenManager::DelayedCall", seconds);
  // With a duration of 0 the first Goto after the delay already reaches the end, and Tick then
  // fires the callback: a delay of 0.5 under steps of 0.2 fires on the third, at 0.6.
  auto& state = Add("TweenManager::DelayedCall", 0);
  state.delay = delay;
  state.onComplete = std::move(callback);
  return Tween(store, state.id);
}

Sequence TweenManager::CreateSequence() {
  auto& state = Add("TweenManager::CreateSequence", 0);
  state.isSequence = true;
  return Sequence(store, state.id);
}

int TweenManager::KillTweensOf(const TweenTarget& target, bool complete) {
  return KillWhere(*store, complete, [&](const detail::TweenState& tween) {
    // Keys compare by address only. An empty target has a null key, so it matches the tweens that
    // were given none, such as a plain To or DelayedCall.
    return tween.target.key() == target.key();
  });
}

int TweenManager::KillAll(bool complete) {
  return KillWhere(*store, complete, [](const detail::TweenState&) { return true; });
}

int TweenManager::activeCount() const {
  int count = 0;
  for (const auto& slot : store->slots())
    if (slot.state && !slot.state->killed) ++count;
  return count;
}

void TweenManager::Tick() {
  const Time& time = frameLoop.time();
  const int frame = time.currentFrame();
  auto& slots = store->slots();
  // The count is fixed up front, so tweens added by callbacks during the walk wait for a later
  // frame.
  for (size_t i = 0, count = slots.size(); i < count; ++i) {
    detail::TweenState* tween = slots[i].state.get();
    if (!tween || tween->killed || !tween->playing || tween->createdFrame == frame) continue;
    if (!tween->target.alive()) {
      tween->killed = true;
      continue;
    }
    const float step =
        tween->updateMode == UpdateMode::GameTime ? time.deltaTime() : time.unscaledDeltaTime();
    if (!(step > 0)) continue;  // its time stands still: it neither moves nor reports
    tween->elapsed += step;
    // Overshoot carries into the tween: with a delay of 0.5 and 0.6 elapsed, it is first shown at
    // 0.1 rather than 0.
    const double position = tween->elapsed - tween->delay;
    if (position < -detail::kTweenTimeTolerance) continue;
    if (tween->Goto(position, true)) {
      // Marked before the callback runs, so the tween's own handle is already inactive inside it
      // and cannot complete the tween a second time.
      tween->killed = true;
      detail::Invoke(tween->onComplete);
    }
  }
  // Left until the walk is over: erasing earlier would shift the indices and could free a state
  // whose callback is still running.
  store->Compact();
}

}  // namespace engine
