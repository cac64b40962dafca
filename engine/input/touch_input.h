#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/input/finger.h"
#include "engine/platform/listener_list.h"

namespace engine {

class Loop;
class Platform;

enum class FingerEvent { Down, Update, Up };

// Fingers from the contacts that FingerSources report, and their events, once a frame in the
// loop's Input stage: Down for each finger that landed since the last frame, then Update for
// every finger on the screen (moved or not, new ones included), then Up for each finger lifted,
// carrying its last movement; a lifted finger gets no Update in its last frame. Each event goes
// to the fingers in index order, one delivery per finger. Listeners follow ListenerList's rules: one
// removed during a delivery is not called again, one added hears from the next delivery on; a
// listener must be removed before what it calls is destroyed.
//
// The scaled delta is in density-independent pixels: scaledDelta = screenDelta * 160 / dpi, the
// platform's dpi at that frame, so a drag of one inch is 160 scaled pixels on every screen (about
// 0.364 per pixel on the headless 440 dpi phone).
// Main thread only.
class TouchInput {
 public:
  using Listener = std::function<void(const Finger&)>;
  static constexpr float kReferenceDpi = 160;

  TouchInput(Loop& loop, const Platform& platform);
  ~TouchInput();
  TouchInput(const TouchInput&) = delete;
  TouchInput& operator=(const TouchInput&) = delete;

  ListenerId AddListener(FingerEvent event, Listener listener);
  // Expires as this input goes: a listener's owner that may outlive it checks this before
  // removing its listener.
  std::weak_ptr<const void> lifetime() const { return alive; }
  bool RemoveListener(FingerEvent event, ListenerId id);  // false if `id` names no listener of `event`

  // The fingers on the screen after the last Input stage, by index.
  const std::vector<Finger>& fingers() const { return onScreen; }

 private:
  friend class FingerSource;

  enum class ReportKind { Press, Move, Release };
  struct Report {
    ReportKind kind;
    int source;
    std::int64_t id;
    Vector2 position;  // pixels; unused for Release
  };
  struct Touch {
    Finger finger;
    int source;
    std::int64_t id;
    bool landed;
    bool lifted;
  };

  int AddSource() { return nextSource++; }
  void Submit(const Report& report) { pending.push_back(report); }
  void ReleaseAll(int source);
  void Process();
  void Apply(const Report& report);
  Touch* FindDown(int source, std::int64_t id);
  int FreeIndex() const;
  void Deliver(FingerEvent event, bool (*wanted)(const Touch&));

  Loop& frameLoop;
  const Platform& screen;
  std::uint64_t phaseHandler;
  int nextSource = 0;
  std::vector<Report> pending, applying;
  std::vector<Touch> touches;  // by finger index
  std::vector<Finger> onScreen;
  ListenerList<const Finger&> listeners[3];  // by FingerEvent
  std::shared_ptr<const void> alive = std::make_shared<char>();
};

}  // namespace engine
