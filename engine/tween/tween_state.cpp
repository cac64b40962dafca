#include "engine/tween/tween_state.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/log/log.h"

namespace engine::detail {

void Invoke(const std::function<void()>& callback) {
  if (!callback) return;
  try {
    callback();
  } catch (...) {
    Log::Exception(std::current_exception());
  }
}

double CheckedSeconds(std::string_view what, float seconds) {
  if (!(seconds >= 0))
    throw std::invalid_argument(fmt::format("{}: expected seconds >= 0, got {}", what, seconds));
  return seconds;
}

double TweenState::span() const {
  return loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops;
}

int TweenState::LoopAt(double time) const {
  if (duration <= 0) return 0;
  const int loop = static_cast<int>(std::floor((time + kTweenTimeTolerance) / duration));
  return loops < 0 ? loop : std::min(loop, loops - 1);
}

bool TweenState::Goto(double time, bool callbacks) {
  if (busy) return false;
  busy = true;
  // A tween whose object is gone (even by one of its own callbacks) keeps its place in time but
  // touches nothing, callbacks included.
  const auto fire = [&](const std::function<void()>& callback) {
    if (callbacks && target.alive()) Invoke(callback);
  };
  const double end = span();
  time = std::clamp(time, 0.0, end);
  if (end - time < kTweenTimeTolerance) time = end;
  const bool wasStarted = started;
  if (!started) {
    started = true;
    if (value && target.alive()) value->Capture();
  }
  const bool forwards = !wasStarted || time >= position;
  if (forwards && duration > 0) {
    // Every loop passed since the last frame ends on its end value, so its callbacks see it.
    const int toLoop = LoopAt(time);
    for (int loop = wasStarted ? LoopAt(position) : 0; loop < toLoop && !killed; ++loop) {
      Show(loop, duration, callbacks);
      fire(onStepComplete);
    }
  }
  const bool reachedEnd = time >= end && (!wasStarted || position < end);
  position = time;
  if (!killed) {
    const int loop = LoopAt(time);
    Show(loop, std::clamp(time - loop * duration, 0.0, duration), callbacks && forwards);
    fire(onUpdate);
    if (reachedEnd) fire(onStepComplete);
  }
  busy = false;
  return reachedEnd && !killed && target.alive();
}

void TweenState::Show(int loop, double loopTime, bool callbacks) {
  const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
  const double time = backwards ? duration - loopTime : loopTime;
  if (isSequence) {
    ShowEntries(time, loop, callbacks && !backwards);
  } else if (value && target.alive()) {
    value->Apply(ApplyEase(ease, duration > 0 ? static_cast<float>(time / duration) : 1.0f));
  }
}

void TweenState::ShowEntries(double time, int loop, bool callbacks) {
  // Callbacks fire once per loop, when the time first reaches them.
  const double passed = loop == shownLoop ? shownTime : -1;
  const bool descending = time < shownTime;
  shownTime = time;
  shownLoop = loop;
  const auto reached = [](double at, double t) { return at <= t + kTweenTimeTolerance; };
  const auto visit = [&](Entry& entry) {
    if (!entry.child) {
      if (callbacks && reached(entry.at, time) && !reached(entry.at, passed))
        Invoke(entry.callback);
      return;
    }
    TweenState& child = *entry.child;
    const double childTime = time - entry.at;
    // A child is shown only when its own time moves, so children sharing a property do not
    // undo each other.
    if (!reached(entry.at, time)) {
      if (descending && child.started) child.Goto(0, false);
      return;
    }
    if (child.started && std::min(childTime, child.span()) == child.position) return;
    if (child.Goto(childTime, callbacks) && callbacks) Invoke(child.onComplete);
  };
  // Going back, later entries are undone first so shared properties end on the earlier ones.
  if (descending) {
    for (auto it = entries.rbegin(); it != entries.rend() && !killed; ++it) visit(*it);
  } else {
    for (auto it = entries.begin(); it != entries.end() && !killed; ++it) visit(*it);
  }
}

void TweenState::Complete(bool callbacks) {
  if (killed) return;
  if (!busy) {
    if (loops < 0) loops = LoopAt(position) + 1;
    Goto(span(), callbacks);
    if (killed) return;  // a callback on the way killed it
  }
  killed = true;
  if (callbacks && target.alive()) Invoke(onComplete);
}

void TweenState::Rewind() {
  if (busy) return;
  if (started) Goto(0, false);
  Forget();
  elapsed = 0;
}

void TweenState::Forget() {
  started = false;
  position = 0;
  shownTime = -1;
  shownLoop = -1;
  for (auto& entry : entries)
    if (entry.child) entry.child->Forget();
}

}  // namespace engine::detail
