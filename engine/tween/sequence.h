#pragma once

#include <functional>
#include <string_view>

#include "engine/tween/tween.h"

namespace engine {

// Tweens, pauses and callbacks laid out on one timeline that plays, loops and ends as one tween.
// A sequence is filled before it first plays; a tween placed in it is played by the sequence
// alone, and its own handle no longer reaches it. Callbacks placed in it fire when the sequence
// plays forwards past them, once per loop; a yoyo loop played back fires none.
class Sequence : public TweenSettings<Sequence> {
 public:
  using TweenSettings::TweenSettings;

  Sequence& Append(const TweenHandle& tween);  // after everything placed so far
  Sequence& AppendInterval(float seconds);     // a pause after everything placed so far
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& Join(const TweenHandle& tween);  // starting with the last appended tween
  Sequence& Insert(float atSeconds, const TweenHandle& tween);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

 private:
  // The sequence's state if it may still be filled; nullptr when it has ended.
  detail::TweenState* Editable(std::string_view what);
  // Moves `tween` out of the manager into this sequence at `atSeconds`.
  void Place(std::string_view what, detail::TweenState& sequence, double atSeconds,
             const TweenHandle& tween);
};

extern template class TweenSettings<Sequence>;

}  // namespace engine
