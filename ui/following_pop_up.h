#pragma once

#include <optional>
#include <type_traits>

#include "engine/math/vector3.h"
#include "engine/scene/ref.h"
#include "engine/ui/canvas.h"
#include "ui/folowee.h"
#include "ui/window.h"

namespace ui {

namespace detail {
// The local position that puts a pop-up of `canvas` over `anchor` (world metres) as the main
// camera sees it; none without a main camera.
std::optional<engine::Vector3> PlaceOver(engine::World& world, const engine::ui::Canvas& canvas, const engine::Vector3& anchor);
// Scales `transform` up from 0 to its current scale over `seconds` (OutBack) after `delaySeconds`.
void PopIn(engine::Transform& transform, float seconds, float delaySeconds);
}  // namespace detail

// A pop-up that stays over a point of the world: every frame, after the frame's updates, it moves
// over its followee's anchor, and closes once the followee has none. It never blocks a drag.
template <class T>
class FollowingPopUp : public Window<> {
  static_assert(std::is_base_of_v<IFolowee, T>, "FollowingPopUp<T> follows an IFolowee");
  // A scene object is held weakly, so one that goes counts as having no anchor.
  using Holder = std::conditional_t<std::is_base_of_v<engine::Object, T>, engine::Ref<T>, T*>;

 public:
  bool IsBlockingDrag() const override { return false; }

  // Without a followee the pop-up closes; one without an anchor closes it too.
  void Init(T* folowee) {
    if (!folowee) {
      Close();
      return;
    }
    if (!folowee->Anchor()) Close();
    followed = folowee;
    canvas = GetComponentInParent<engine::ui::Canvas>(true);
    UpdatePosition();
    InitInternal();
  }

  void AnimateShow(float seconds, float delaySeconds) {
    if (!Anchor()) {
      Close();
      return;
    }
    detail::PopIn(transform(), seconds, delaySeconds);
    UpdatePosition();
  }

  void UpdatePosition() {
    const auto anchor = Anchor();
    if (!anchor || !canvas) return;
    if (const auto place = detail::PlaceOver(world(), *canvas, *anchor)) transform().SetLocalPosition(*place);
  }

  void LateUpdate() override {
    if (Anchor())
      UpdatePosition();
    else
      Close();
  }

  T* Folowee() const {
    if constexpr (std::is_pointer_v<Holder>)
      return followed;
    else
      return followed.Get();
  }

 protected:
  virtual void InitInternal() {}

 private:
  std::optional<engine::Vector3> Anchor() const {
    const T* folowee = Folowee();
    return folowee ? folowee->Anchor() : std::nullopt;
  }

  Holder followed{};
  engine::Ref<engine::ui::Canvas> canvas;
};

}  // namespace ui
