/*
 * Forwards calls on handles to the tween state that the store finds by id. The lookup is repeated
 * on each call, so a handle keeps no pointer that could outlive its tween, and a null result turns
 * the call into a no-op. The shared settings are templates whose bodies are instantiated at the
 * end for the two handle types.
 */
#include "engine/tween/tween.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/tween/sequence.h"
#include "engine/tween/tween_store.h"

namespace engine {

// The lock is released on return, so the pointer is good only for immediate use and must not be
// stored.
detail::TweenState* TweenHandle::state() const {
  const auto live = store.lock();
  return live ? live->Find(tweenId) : nullptr;
}

bool TweenHandle::isPlaying() const {
  const auto* tween = state();
  return tween && tween->playing;
}

float TweenHandle::duration() const {
  const auto* tween = state();
  return tween ? static_cast<float>(tween->duration) : 0.0f;
}

void TweenHandle::Kill(bool complete) {
  if (auto* tween = state()) {
    // A plain kill only sets the flag. The state stays in its slot until Compact, so a callback
    // may kill the very tween that is running it.
    if (complete)
      tween->Complete(true);
    else
      tween->killed = true;
  }
}

void TweenHandle::Complete(bool withCallbacks) {
  if (auto* tween = state()) tween->Complete(withCallbacks);
}

void TweenHandle::Rewind() {
  if (auto* tween = state()) {
    tween->Rewind();
    tween->playing = false;
  }
}

void TweenHandle::Pause() {
  if (auto* tween = state()) tween->playing = false;
}

void TweenHandle::Play() {
  if (auto* tween = state()) tween->playing = true;
}

namespace {

// Sets one field of a live tween; an ended one is left alone.
template <class Field>
void Assign(detail::TweenState* tween, Field detail::TweenState::*field, Field value) {
  if (tween) tween->*field = std::move(value);
}

}  // namespace

template <class Self>
Self& TweenSettings<Self>::SetLoops(int count, LoopType type) {
  // Tested before either Assign, so a rejected count leaves both fields as they were.
  if (count == 0 || count < -1)
    throw std::invalid_argument(
        fmt::format("Tween::SetLoops: expected a loop count >= 1, or -1 for ever, got {}", count));
  Assign(state(), &detail::TweenState::loops, count);
  Assign(state(), &detail::TweenState::loopType, type);
  return self();
}

template <class Self>
Self& TweenSettings<Self>::SetDelay(float seconds) {
  // Tick subtracts the delay every frame, so changing it mid-play shifts the tween: at 2 seconds
  // elapsed, going from 0 to 0.5 moves its position back to 1.5.
  Assign(state(), &detail::TweenState::delay, detail::CheckedSeconds("Tween::SetDelay", seconds));
  return self();
}

template <class Self>
Self& TweenSettings<Self>::SetUpdateMode(UpdateMode mode) {
  Assign(state(), &detail::TweenState::updateMode, mode);
  return self();
}

template <class Self>
Self& TweenSettings<Self>::SetTarget(TweenTarget target) {
  Assign(state(), &detail::TweenState::target, std::move(target));
  return self();
}

template <class Self>
Self& TweenSettings<Self>::OnComplete(std::function<void()> callback) {
  Assign(state(), &detail::TweenState::onComplete, std::move(callback));
  return self();
}

template <class Self>
Self& TweenSettings<Self>::OnUpdate(std::function<void()> callback) {
  Assign(state(), &detail::TweenState::onUpdate, std::move(callback));
  return self();
}

template <class Self>
Self& TweenSettings<Self>::OnStepComplete(std::function<void()> callback) {
  Assign(state(), &detail::TweenState::onStepComplete, std::move(callback));
  return self();
}

// Any further handle type built on TweenSettings needs its own instantiation here, or its setters
// will not link.
template class TweenSettings<Tween>;
template class TweenSettings<Sequence>;

Tween& Tween::SetEase(Ease ease) {
  Assign(state(), &detail::TweenState::ease, ease);
  return *this;
}

}  // namespace engine
