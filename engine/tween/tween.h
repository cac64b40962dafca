#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/ease.h"
#include "engine/tween/tween_options.h"
#include "engine/tween/tween_target.h"

namespace engine {

namespace detail {
class TweenStore;
class TweenValue;
struct TweenState;
using TweenId = std::uint64_t;
}  // namespace detail

// A handle to a tween or sequence made by a TweenManager. It is only an id: copies are cheap, and
// once the tween has ended (completed, killed, its target destroyed, moved into a sequence, or
// its manager gone) every call on it does nothing and isActive() is false. An empty handle
// (default-made) behaves the same. Main thread only.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(std::weak_ptr<detail::TweenStore> store, detail::TweenId id)
      : store(std::move(store)), tweenId(id) {}

  bool isActive() const { return state() != nullptr; }
  bool isPlaying() const;  // active and not paused
  float duration() const;  // seconds of one loop, delay excluded; 0 once ended

  // Ends it now; with `complete`, first jumps to the end as Complete(true) does.
  void Kill(bool complete = false);
  // Jumps to the end value of its last loop (an endless tween: of its current loop) and ends it.
  // With callbacks, fires what it passes on the way and OnComplete; without, fires nothing.
  void Complete(bool withCallbacks = true);
  // Back to its start value and its delay, paused; Play starts it over.
  void Rewind();
  void Pause();
  void Play();

 protected:
  friend class Sequence;  // adopts the tweens it is given

  detail::TweenState* state() const;

  std::weak_ptr<detail::TweenStore> store;
  detail::TweenId tweenId = 0;
};

// The settings tweens and sequences share. Each returns the handle for chaining; on an ended
// tween they do nothing, but a wrong value is still a programming fault (std::invalid_argument).
template <class Self>
class TweenSettings : public TweenHandle {
 public:
  using TweenHandle::TweenHandle;

  // Plays `count` loops (-1: forever; else at least 1) of the given type.
  Self& SetLoops(int count, LoopType type = LoopType::Restart);
  Self& SetDelay(float seconds);  // before the first loop; inside a sequence it shifts the tween
  Self& SetUpdateMode(UpdateMode mode);  // GameTime unless told; in a sequence, the sequence's counts
  Self& SetTarget(TweenTarget target);  // for TweenManager::KillTweensOf, and as a guard

  Self& OnComplete(std::function<void()> callback);      // once, at the end of the last loop
  Self& OnUpdate(std::function<void()> callback);        // each frame it moves
  Self& OnStepComplete(std::function<void()> callback);  // at the end of every loop

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

// A tween of one value from where it is when the tween starts (after its delay) to an end value.
class Tween : public TweenSettings<Tween> {
 public:
  using TweenSettings::TweenSettings;

  Tween& SetEase(Ease ease);
};

extern template class TweenSettings<Tween>;

}  // namespace engine
