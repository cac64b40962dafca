// UiSystem's pointer delivery: the touch input's fingers as pointer events.
#include <algorithm>
#include <exception>

#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

template <class I>
bool Handles(const Component& component) {
  return component.isActiveAndEnabled() && dynamic_cast<const I*>(&component);
}

// The nearest object from `hit` up with an enabled component implementing I.
template <class I>
GameObject* HandlerOf(GameObject* hit) {
  for (Transform* up = hit ? &hit->transform() : nullptr; up; up = up->parent())
    for (const auto& component : up->gameObject().components())
      if (Handles<I>(*component)) return &up->gameObject();
  return nullptr;
}

}  // namespace

template <class I, class Call>
void UiSystem::Deliver(GameObject* hit, Call call) {
  GameObject* target = HandlerOf<I>(hit);
  if (!target || !target->activeInHierarchy() || !GroupsAllowInteraction(*target)) return;
  // The handlers are held weakly first: a call may destroy the others, or add components.
  const size_t first = handlers.size();
  for (const auto& component : target->components())
    if (Handles<I>(*component)) handlers.emplace_back(component.get());
  for (size_t i = first; i < handlers.size(); ++i) {
    const Ref<Component> handler = handlers[i];
    if (!handler || !handler->isActiveAndEnabled()) continue;
    try {
      call(*dynamic_cast<I*>(handler.Get()));
    } catch (...) {
      Log::Exception(std::current_exception());
    }
  }
  handlers.resize(first);
}

PointerEventData UiSystem::EventFor(const Finger& finger, const Press& press) {
  return {finger.index, finger.screenPosition, press.position, finger.screenDelta(), press.target};
}

const UiSystem::Press* UiSystem::FindPress(int fingerIndex) const {
  if (!attached()) return nullptr;
  const auto found = std::find_if(presses.begin(), presses.end(),
                                  [fingerIndex](const Press& press) { return press.fingerIndex == fingerIndex; });
  return found == presses.end() ? nullptr : &*found;
}

GameObject* UiSystem::PressedTarget(int fingerIndex) const {
  const Press* press = FindPress(fingerIndex);
  return press ? press->target.Get() : nullptr;
}

bool UiSystem::IsBlockingDrag(int fingerIndex) const {
  GameObject* target = PressedTarget(fingerIndex);
  if (!target) return false;
  for (const Transform* up = &target->transform(); up; up = up->parent())
    if (const auto* blocker = up->gameObject().GetComponent<IDragBlocker>()) return blocker->IsBlockingDrag();
  return true;
}

void UiSystem::OnDown(const Finger& finger) {
  std::erase_if(presses, [&finger](const Press& press) { return press.fingerIndex == finger.index; });
  GameObject* target = Raycast(finger.startScreenPosition);
  presses.push_back({finger.index, finger.startScreenPosition, target, HandlerOf<IPointerClickHandler>(target), false});
  const PointerEventData data = EventFor(finger, presses.back());
  Deliver<IPointerDownHandler>(target, [&data](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
}

void UiSystem::OnMove(const Finger& finger) {
  const Press* press = FindPress(finger.index);
  const Vector2 delta = finger.screenDelta();
  if (!press || press->lifted || (delta.x == 0 && delta.y == 0)) return;
  const PointerEventData data = EventFor(finger, *press);
  Deliver<IDragHandler>(data.pressed.Get(), [&data](IDragHandler& handler) { handler.OnDrag(data); });
}

void UiSystem::OnUp(const Finger& finger) {
  const auto found = std::find_if(presses.begin(), presses.end(),
                                  [&finger](const Press& press) { return press.fingerIndex == finger.index; });
  if (found == presses.end() || found->lifted) return;
  found->lifted = true;
  const Ref<GameObject> clickHandler = found->clickHandler;
  const PointerEventData data = EventFor(finger, *found);
  const TouchInput* from = input;
  Deliver<IPointerUpHandler>(data.pressed.Get(), [&data](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
  if (input != from) return;  // an up handler attached another input: this press is over
  // Over the same handler object it pressed, after the up handlers had their say.
  if (clickHandler && HandlerOf<IPointerClickHandler>(Raycast(finger.screenPosition)) == clickHandler.Get())
    clicks.push_back({data, clickHandler});
}

void UiSystem::DeliverClicks() {
  if (!attached()) {
    Detach();  // the input went first
    return;
  }
  // A click handler cannot lift fingers, so the list stays as it is while it runs; Detach
  // inside one clears it, which ends the loop.
  for (size_t i = 0; i < clicks.size(); ++i) {
    const Click click = clicks[i];
    Deliver<IPointerClickHandler>(click.handler.Get(),
                                  [&click](IPointerClickHandler& handler) { handler.OnPointerClick(click.data); });
  }
  clicks.clear();
  std::erase_if(presses, [](const Press& press) { return press.lifted; });
}

}  // namespace engine::ui
