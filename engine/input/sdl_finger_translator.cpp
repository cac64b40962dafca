/*
 * Translates SDL events into finger reports through two sources, one for touches and one for the
 * mouse, after converting positions to pixels with y up. Events it does not use return false and
 * report nothing.
 */
#include "engine/input/sdl_finger_translator.h"

#include <SDL_events.h>
#include <SDL_touch.h>

#include "engine/platform/platform.h"

namespace engine {
namespace {

// One id is enough as only the left button counts; the mouse's separate source keeps it apart from
// a touch with id 0.
constexpr std::int64_t kMouseFinger = 0;

}  // namespace

SdlFingerTranslator::SdlFingerTranslator(TouchInput& input, const Platform& platform)
    : screen(platform), touches(input), mouse(input) {}

bool SdlFingerTranslator::Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& touch = event.tfinger;
      if (touch.touchId == SDL_MOUSE_TOUCHID) return false;
      const Vector2 position = TouchPixels(touch.x, touch.y);
      if (event.type == SDL_FINGERDOWN) {
        touches.Press(touch.fingerId, position);
        return true;
      }
      // A release carries no position, so the lifting point is first reported as a move.
      touches.Move(touch.fingerId, position);
      if (event.type == SDL_FINGERUP) touches.Release(touch.fingerId);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& button = event.button;
      // Other buttons must not press or lift the one mouse finger.
      if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return false;
      const Vector2 position = MousePixels(button.x, button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        mouse.Press(kMouseFinger, position);
        return true;
      }
      mouse.Move(kMouseFinger, position);
      mouse.Release(kMouseFinger);
      return true;
    }
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& motion = event.motion;
      // The state is a mask of held buttons, so a drag with the left button passes even when
      // others are held too.
      if (motion.which == SDL_TOUCH_MOUSEID || !(motion.state & SDL_BUTTON_LMASK)) return false;
      mouse.Move(kMouseFinger, MousePixels(motion.x, motion.y));
      return true;
    }
    default: return false;
  }
}

Vector2 SdlFingerTranslator::TouchPixels(float x, float y) const {
  // On a screen 1000 pixels high, y 0.25 from the top becomes 750 from the bottom.
  return {x * static_cast<float>(screen.ScreenWidth()), (1 - y) * static_cast<float>(screen.ScreenHeight())};
}

Vector2 SdlFingerTranslator::MousePixels(int x, int y) const {
  // Scaled before the flip, because the screen height is already in pixels: y 100 at 2 pixels per
  // unit on a height of 1200 gives 1000.
  return {static_cast<float>(x) * pixelsPerUnit, static_cast<float>(screen.ScreenHeight()) - static_cast<float>(y) * pixelsPerUnit};
}

}  // namespace engine
