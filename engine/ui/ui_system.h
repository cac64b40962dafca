#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/input/finger.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/platform/listener_list.h"
#include "engine/scene/ref.h"
#include "engine/scene/world_service.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class Component;
class GameObject;
class Platform;
class TouchInput;
class World;
}  // namespace engine

namespace engine::ui {

class Canvas;
struct RectPlacement;

// The world's UI: the screen the canvases scale to, the raycast over them, and the fingers of a
// TouchInput turned into pointer events. Until Attach the screen is the headless phone and no
// pointer events come.
//
// Delivery happens in the Input stage as the touch input reports its fingers: each Down raycasts
// and tells the pressed target's IPointerDownHandler; each Update that moved tells its
// IDragHandler; each Up tells its IPointerUpHandler; right after the touch input's stage the
// IPointerClickHandler of every finger lifted over the same handler object it pressed is told.
// A handler is the first object, from the hit one up its parents, with an enabled component
// implementing the interface (each such component of it is called); objects inactive or under a
// non-interactable CanvasGroup receive nothing. Handlers may destroy what they like, their own
// object included: delivery holds weak refs and re-checks them before each call. A handler that
// throws is logged; the others are still told.
//
// Attach before anything that asks IsBlockingDrag in its own Down listener starts listening, so
// the press is known by then. Main thread only; the TouchInput runs on the world's loop.
class UiSystem : public WorldService {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  static UiSystem& Of(World& world);

  // The screen and the fingers from now on are the platform's and the input's; a second Attach
  // replaces the first. When the input goes first, this detaches itself (headless screen again).
  void Attach(const Platform& platform, TouchInput& input);
  void Detach();

  Vector2 ScreenSize() const;  // pixels
  float Dpi() const;
  Rect SafeArea() const;  // pixels, origin bottom left

  // The topmost raycast target under the point: active Graphics with raycastTarget() under an
  // active canvas and no CanvasGroup that does not block raycasts; the canvas with the highest
  // sortingOrder first (equal ones: the last enabled), then the last in depth-first order.
  GameObject* Raycast(Vector2 screenPx) const;
  // The target the finger landed on; nullptr if none (still alive) or the finger is not down.
  GameObject* PressedTarget(int fingerIndex) const;
  // Whether the finger's press belongs to the UI: it landed on a target whose nearest
  // IDragBlocker up the chain says so, or with no IDragBlocker in that chain at all.
  bool IsBlockingDrag(int fingerIndex) const;

  // The active, enabled canvases from the bottom one to the topmost, as the raycast ranks them:
  // by sortingOrder, equal ones in the order enabled. `ordered` is the caller's scratch, cleared
  // first.
  void CanvasesInDrawOrder(std::vector<Canvas*>& ordered) const;

  // Canvases enlist themselves while enabled.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

 private:
  struct Press {
    int fingerIndex;
    Vector2 position;
    Ref<GameObject> target;
    Ref<GameObject> clickHandler;  // the object whose IPointerClickHandler the press is for
    bool lifted;  // kept until the clicks, so Up listeners can still ask about the press
  };
  struct Click {
    PointerEventData data;
    Ref<GameObject> handler;
  };

  bool attached() const { return input && !inputAlive.expired(); }
  // The topmost target in `object`'s subtree, `object` placed at `placement`; `hasRect` is
  // false for an object with no rect of its own.
  GameObject* RaycastTree(GameObject& object, const RectPlacement& placement, bool hasRect,
                          Vector2 canvasPoint) const;
  const Press* FindPress(int fingerIndex) const;

  void OnDown(const Finger& finger);
  void OnMove(const Finger& finger);
  void OnUp(const Finger& finger);
  void DeliverClicks();
  static PointerEventData EventFor(const Finger& finger, const Press& press);
  // Calls `call` on each enabled component implementing I of HandlerOf<I>(hit), if that object
  // may receive events.
  template <class I, class Call>
  void Deliver(GameObject* hit, Call call);

  World& owner;
  const Platform* platform = nullptr;
  TouchInput* input = nullptr;
  std::weak_ptr<const void> inputAlive;
  std::vector<ListenerId> inputListeners;  // Down, Update, Up
  std::uint64_t clickStage = 0;
  std::vector<Ref<Canvas>> canvases;  // in the order enabled
  std::vector<Press> presses;
  std::vector<Click> clicks;  // of this frame, told after the touch input's stage
  std::vector<Ref<Component>> handlers;  // scratch of Deliver, nested calls push past their caller's
};

}  // namespace engine::ui
