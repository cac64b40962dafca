#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/ease.h"
#include "engine/tween/tween_options.h"
#include "engine/tween/tween_target.h"

namespace engine::detail {

using TweenId = std::uint64_t;

// Float frame steps summed in double land within this many seconds of the times asked for; a
// tween that close to a loop's end or its own end is there.
inline constexpr double kTweenTimeTolerance = 1e-6;

// What a tween changes: read when it starts, written as it plays.
class TweenValue {
 public:
  virtual ~TweenValue() = default;
  virtual void Capture() = 0;           // reads the start value
  virtual void Apply(float eased) = 0;  // shows eased progress 0..1 (beyond it for Back curves)
};

// One tween or sequence: its shape, what it changes (a value or children), its callbacks and
// where it stands. Times are seconds after the start delay unless said otherwise.
struct TweenState {
  struct Entry {  // a sequence's child tween or callback
    double at;    // seconds into one loop of the sequence
    std::unique_ptr<TweenState> child;
    std::function<void()> callback;
  };

  // The length of all loops; infinity when looping forever.
  double span() const;
  // Shows the tween at `time` (clamped to 0..span), reading the start value first if it has not
  // started. With `callbacks`, fires the update and step callbacks and those of its children and
  // entries it passes going forwards. Returns whether it reached its end in this call with its
  // target still there; the caller fires OnComplete.
  bool Goto(double time, bool callbacks);
  // Jumps to the end of its last loop (an endless tween: of its current loop) and is killed;
  // with `callbacks`, fires what it passes on the way and OnComplete. Asked from inside its own
  // callbacks, it ends where it stands.
  void Complete(bool callbacks);
  // Shows the start value and forgets having started, so playing again reads it anew.
  void Rewind();
  bool hasStarted() const { return started; }

  TweenId id = 0;
  bool isSequence = false;
  double duration = 0;  // one loop
  double delay = 0;     // before the first loop
  int loops = 1;        // -1: forever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  UpdateMode updateMode = UpdateMode::GameTime;
  TweenTarget target;

  std::unique_ptr<TweenValue> value;  // none for sequences and delayed calls
  std::vector<Entry> entries;         // a sequence's children and callbacks, as added
  double lastAppendAt = 0;            // where a sequence's Join places a tween

  std::function<void()> onComplete, onUpdate, onStepComplete;

  double elapsed = 0;  // seconds since it began playing, delay included (top level only)
  int createdFrame = 0;
  bool playing = true;
  bool killed = false;

 private:
  int LoopAt(double time) const;
  void Show(int loop, double loopTime, bool callbacks);
  void ShowEntries(double time, int loop, bool callbacks);
  void Forget();

  bool started = false;
  bool busy = false;      // inside Goto: a callback may not move it again
  double position = 0;    // the last time shown
  double shownTime = -1;  // a sequence's last time within a loop shown; -1 before the first
  int shownLoop = -1;
};

// Runs a callback of game code: a failure is logged, never passed on into the frame.
void Invoke(const std::function<void()>& callback);

// `seconds` as a duration, or std::invalid_argument naming `what` when it is negative or NaN.
double CheckedSeconds(std::string_view what, float seconds);

}  // namespace engine::detail
