/*
 * Plays a tap with one finger at the centre of a button's rect, `down` pairing each lift with the
 * press before it.
 */
#include "app/button_tap.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace vorpelquist {

bool ButtonTap::Press(const engine::ui::Button& button) {
  if (down) return false;
  const auto* rect = button.gameObject().GetComponent<engine::ui::RectTransform>();
  if (rect == nullptr || rect->canvas() == nullptr) return false;
  const engine::Rect screenRect = rect->ScreenRect();
  // Checked before the finger moves, so a refused press leaves nothing to release.
  if (screenRect.width <= 0 || screenRect.height <= 0) return false;
  finger.Press(kFingerId, screenRect.Center());
  down = true;
  return true;
}

void ButtonTap::Release() {
  if (!down) return;
  finger.Release(kFingerId);
  down = false;
}

}  // namespace vorpelquist
