/*
 * Connects the UI to a screen and a touch input, and keeps the list of canvases that drawing order
 * is worked out from. Attach subscribes to the finger events and adds a click step to the world's
 * loop; Detach undoes both, and runs first in Attach and in the destructor because those handlers
 * capture this object. While nothing is attached, the screen queries answer with the headless
 * constants.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/input/touch_input.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

UiSystem::UiSystem(World& world) : owner(world) {}

UiSystem::~UiSystem() { Detach(); }

UiSystem& UiSystem::Of(World& world) { return world.service<UiSystem>(); }

void UiSystem::Attach(const Platform& screenPlatform, TouchInput& touchInput) {
  Detach();
  platform = &screenPlatform;
  input = &touchInput;
  // Held weakly: once the input is gone, attached() turns false and the raw pointer is no longer
  // followed.
  inputAlive = touchInput.lifetime();
  inputListeners = {
      touchInput.AddListener(FingerEvent::Down, [this](const Finger& finger) { OnDown(finger); }),
      touchInput.AddListener(FingerEvent::Update, [this](const Finger& finger) { OnMove(finger); }),
      touchInput.AddListener(FingerEvent::Up, [this](const Finger& finger) { OnUp(finger); }),
  };
  // Added after the input's own stage handler, so it runs right after the fingers' events.
  clickStage = owner.loop().AddPhaseHandler(FramePhase::Input, [this] { DeliverClicks(); });
}

void UiSystem::Detach() {
  // An input that died first must not be touched, but the click step belongs to the world's loop
  // and is removed either way.
  if (attached()) {
    const FingerEvent events[] = {FingerEvent::Down, FingerEvent::Update, FingerEvent::Up};
    // Pairs by index, so events must stay in the order Attach filled inputListeners.
    for (size_t i = 0; i < inputListeners.size(); ++i) input->RemoveListener(events[i], inputListeners[i]);
  }
  inputListeners.clear();
  if (clickStage != 0) owner.loop().RemovePhaseHandler(clickStage);
  clickStage = 0;
  platform = nullptr;
  input = nullptr;
  inputAlive.reset();
  presses.clear();
  clicks.clear();
}

Vector2 UiSystem::ScreenSize() const {
  if (!attached())
    return {static_cast<float>(Platform::kHeadlessScreenWidthPx), static_cast<float>(Platform::kHeadlessScreenHeightPx)};
  return {static_cast<float>(platform->ScreenWidth()), static_cast<float>(platform->ScreenHeight())};
}

float UiSystem::Dpi() const { return attached() ? platform->Dpi() : Platform::kHeadlessDpi; }

Rect UiSystem::SafeArea() const {
  return attached() ? platform->SafeArea() : Rect{Vector2::Zero(), ScreenSize()};
}

void UiSystem::CanvasesInDrawOrder(std::vector<Canvas*>& ordered) const {
  ordered.clear();
  for (const Ref<Canvas>& held : canvases) {
    Canvas* canvas = held.Get();
    if (!canvas || !canvas->isActiveAndEnabled()) continue;
    // Inserting after the equal orders keeps the order enabled among them, in the vector's own room.
    const auto at = std::upper_bound(ordered.begin(), ordered.end(), canvas->sortingOrder(),
                                     [](int order, const Canvas* other) { return order < other->sortingOrder(); });
    // With A at order 0 and B at 1 already in, a C at order 0 lands between them: A, C, B.
    ordered.insert(at, canvas);
  }
}

void UiSystem::AddCanvas(Canvas& canvas) {
  // A canvas already listed keeps its place among equal orders.
  if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end()) canvases.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  std::erase_if(canvases, [&canvas](const Ref<Canvas>& held) { return !held || held == &canvas; });
}

}  // namespace engine::ui
