/*
 * Holds the parts of FollowingPopUp that do not depend on the followed type.
 */
#include "ui/following_pop_up.h"

#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_system.h"
#include "ui/main_camera.h"

namespace ui::detail {

std::optional<engine::Vector3> PlaceOver(engine::World& world, const engine::ui::Canvas& canvas,
                                         const engine::Vector3& anchor) {
  const auto onScreen = MainCameraScreenPoint(world, anchor);
  if (!onScreen) return std::nullopt;
  const engine::Vector2 screen = engine::ui::UiSystem::Of(world).ScreenSize();
  const engine::Vector2 size = canvas.size();
  // Turns pixels into an offset from the canvas centre: a point at 3/4 of the screen's width on a
  // canvas 800 wide gets x = (0.75 - 0.5) * 800 = 200.
  return engine::Vector3{(onScreen->x / screen.x - 0.5f) * size.x, (onScreen->y / screen.y - 0.5f) * size.y, 0};
}

void PopIn(engine::Transform& transform, float seconds, float delaySeconds) {
  // Taken before the scale is zeroed, or the tween would end at zero.
  const engine::Vector3 rest = transform.localScale();
  transform.SetLocalScale(engine::Vector3::Zero());
  engine::TweenManager::Of(transform.gameObject().world())
      .Scale(transform, rest, seconds)
      .SetEase(engine::Ease::OutBack)
      .SetDelay(delaySeconds);
}

}  // namespace ui::detail
