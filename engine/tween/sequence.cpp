/*
 * Fills a sequence's timeline with entries, each a start time with either a tween or a callback.
 * The public methods get the state from Editable, choose a time and add the entry, tweens by way
 * of Place. `duration` is the end of the timeline, where the next append goes, and `lastAppendAt`
 * is where Join starts. Once the sequence has ended Editable gives nullptr and nothing is added.
 */
#include "engine/tween/sequence.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/tween/tween_store.h"

namespace engine {

detail::TweenState* Sequence::Editable(std::string_view what) {
  auto* sequence = state();
  if (sequence && sequence->hasStarted())
    throw std::logic_error(
        fmt::format("{}: a sequence cannot change once it has started playing", what));
  return sequence;
}

void Sequence::Place(std::string_view what, detail::TweenState& sequence, double atSeconds,
                     const TweenHandle& tween) {
  if (tween.tweenId == tweenId)
    throw std::invalid_argument(fmt::format("{}: a sequence cannot contain itself", what));
  const auto tweens = store.lock();
  auto* child = tween.store.lock() == tweens ? tween.state() : nullptr;
  if (!child)
    throw std::invalid_argument(fmt::format(
        "{}: expected an active tween of this sequence's manager, not yet in a sequence", what));
  if (child->hasStarted())
    throw std::invalid_argument(fmt::format("{}: the tween has already started playing", what));
  // Its span would leave the sequence without a finite duration.
  if (child->loops < 0)
    throw std::invalid_argument(fmt::format("{}: a tween that loops for ever has no end", what));
  // The tween's own delay moves into its start time: placed at 2 with a delay of 0.5 and a span of
  // 3, it starts at 2.5 and ends at 5.5. The child is read before Take moves it out of the
  // manager.
  const double at = atSeconds + child->delay;
  sequence.duration = std::max(sequence.duration, at + child->span());
  sequence.entries.push_back({at, tweens->Take(tween.tweenId), nullptr});
}

Sequence& Sequence::Append(const TweenHandle& tween) {
  if (auto* sequence = Editable("Sequence::Append")) {
    const double at = sequence->duration;
    Place("Sequence::Append", *sequence, at, tween);
    // Set after Place, so a throw leaves it alone. It excludes the tween's delay, so a joined
    // tween counts its own delay from the same moment.
    sequence->lastAppendAt = at;
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  const double pause = detail::CheckedSeconds("Sequence::AppendInterval", seconds);
  // `lastAppendAt` stays put, so a Join after a pause still starts with the last appended tween.
  if (auto* sequence = Editable("Sequence::AppendInterval")) sequence->duration += pause;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto* sequence = Editable("Sequence::AppendCallback"))
    sequence->entries.push_back({sequence->duration, nullptr, std::move(callback)});
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
  if (auto* sequence = Editable("Sequence::Join"))
    Place("Sequence::Join", *sequence, sequence->lastAppendAt, tween);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) {
  const double at = detail::CheckedSeconds("Sequence::Insert", atSeconds);
  if (auto* sequence = Editable("Sequence::Insert"))
    Place("Sequence::Insert", *sequence, at, tween);
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  const double at = detail::CheckedSeconds("Sequence::InsertCallback", atSeconds);
  if (auto* sequence = Editable("Sequence::InsertCallback")) {
    sequence->entries.push_back({at, nullptr, std::move(callback)});
    // A callback beyond the end stretches the timeline to reach it.
    sequence->duration = std::max(sequence->duration, at);
  }
  return *this;
}

}  // namespace engine
