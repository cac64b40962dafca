/*
 * Gathers finger reports between frames and applies them in one pass at the loop's Input stage.
 * Each stage first saves the old positions, then applies the reports, tells the listeners of Down,
 * Update and Up in that order, and last drops lifted fingers and rebuilds the list of those on
 * screen. Fingers stay sorted by index throughout.
 */
#include "engine/input/touch_input.h"

#include <algorithm>
#include <utility>

#include "engine/loop/loop.h"
#include "engine/platform/platform.h"

namespace engine {

TouchInput::TouchInput(Loop& loop, const Platform& platform)
    : frameLoop(loop),
      screen(platform),
      phaseHandler(loop.AddPhaseHandler(FramePhase::Input, [this] { Process(); })) {}

// The handler captures this object, so it must leave the loop first.
TouchInput::~TouchInput() { frameLoop.RemovePhaseHandler(phaseHandler); }

ListenerId TouchInput::AddListener(FingerEvent event, Listener listener) {
  return listeners[static_cast<int>(event)].Add(std::move(listener));
}

bool TouchInput::RemoveListener(FingerEvent event, ListenerId id) {
  return listeners[static_cast<int>(event)].Remove(id);
}

// Only queues releases, so listeners still get their Up events at the next stage. The second loop
// stops at a count taken beforehand because Submit grows the list being walked. A surplus release
// finds no finger down and is ignored.
void TouchInput::ReleaseAll(int source) {
  for (const Touch& touch : touches)
    if (touch.source == source && !touch.lifted) Submit({ReportKind::Release, source, touch.id, {}});
  // Fingers pressed since the last stage are not in `touches` yet.
  for (size_t i = 0, count = pending.size(); i < count; ++i)
    if (pending[i].source == source && pending[i].kind == ReportKind::Press)
      Submit({ReportKind::Release, source, pending[i].id, {}});
}

void TouchInput::Process() {
  for (Touch& touch : touches) {
    // Saved before any report applies, so several moves in one stage add up: 100 to 110 to 125
    // gives a delta of 25.
    touch.finger.lastScreenPosition = touch.finger.screenPosition;
    touch.landed = false;
  }
  // Reports made by listeners during this stage wait for the next one.
  std::swap(applying, pending);
  for (const Report& report : applying) Apply(report);
  // The emptied buffer becomes `pending` at the next swap.
  applying.clear();

  // At twice the reference density, a move of 10 pixels counts as 5.
  const float scale = kReferenceDpi / screen.Dpi();
  for (Touch& touch : touches) touch.finger.scaledDelta = touch.finger.screenDelta() * scale;
  Deliver(FingerEvent::Down, [](const Touch& touch) { return touch.landed; });
  // A finger pressed and released within one stage gets Down and Up but no Update.
  Deliver(FingerEvent::Update, [](const Touch& touch) { return !touch.lifted; });
  Deliver(FingerEvent::Up, [](const Touch& touch) { return touch.lifted; });

  // Lifted fingers stay until here so that Up can be delivered with their last position.
  std::erase_if(touches, [](const Touch& touch) { return touch.lifted; });
  onScreen.clear();
  for (const Touch& touch : touches) onScreen.push_back(touch.finger);
}

void TouchInput::Apply(const Report& report) {
  Touch* touch = FindDown(report.source, report.id);
  switch (report.kind) {
    case ReportKind::Press:
      if (!touch) {
        const int index = FreeIndex();
        const Finger finger{index, report.position, report.position, report.position, {}};
        // Inserting before the first larger index keeps the order FreeIndex relies on.
        const auto place = std::find_if(touches.begin(), touches.end(),
                                        [index](const Touch& t) { return t.finger.index > index; });
        touches.insert(place, Touch{finger, report.source, report.id, true, false});
        return;
      }
      [[fallthrough]];
    case ReportKind::Move:
      if (touch) touch->finger.screenPosition = report.position;
      return;
    case ReportKind::Release:
      if (touch) touch->lifted = true;
      return;
  }
}

TouchInput::Touch* TouchInput::FindDown(int source, std::int64_t id) {
  // Lifted touches are skipped, so an id pressed again in the same stage becomes a new finger. The
  // old one still holds its index: if that was 0, the new finger cannot get 0.
  for (Touch& touch : touches)
    if (touch.source == source && touch.id == id && !touch.lifted) return &touch;
  return nullptr;
}

int TouchInput::FreeIndex() const {
  // `touches` is sorted by index, so the first gap is the smallest free one.
  int index = 0;
  for (const Touch& touch : touches) {
    // With indices 0, 1 and 3 in use, the walk stops at 3 and returns 2.
    if (touch.finger.index != index) break;
    ++index;
  }
  return index;
}

void TouchInput::Deliver(FingerEvent event, bool (*wanted)(const Touch&)) {
  auto& list = listeners[static_cast<int>(event)];
  // Reports made by a listener go to `pending`, so they do not alter `touches` during this walk.
  for (const Touch& touch : touches)
    if (wanted(touch)) list.Deliver(touch.finger);
}

}  // namespace engine
