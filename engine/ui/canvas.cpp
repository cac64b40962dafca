/*
 * Converts between screen pixels and canvas units for one canvas. Nothing is cached: size() and
 * SafeArea() divide by scaleFactor(), which asks the world's UiSystem for the screen size at each
 * call. Enabling and disabling add and remove the canvas there.
 */
#include "engine/ui/canvas.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/mathf.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void Canvas::SetReferenceResolution(Vector2 pixels) {
  // Negated comparisons refuse NaN too; scaleFactor() divides by both.
  if (!(pixels.x > 0) || !(pixels.y > 0))
    throw std::invalid_argument("Canvas::SetReferenceResolution expects a positive size");
  reference = pixels;
}

void Canvas::SetMatchWidthOrHeight(float value) { match = Mathf::Clamp01(value); }

float Canvas::scaleFactor() const {
  const Vector2 screen = UiSystem::Of(world()).ScreenSize();
  const float byWidth = std::log(screen.x / reference.x);
  const float byHeight = std::log(screen.y / reference.y);
  // A 2160x1920 screen on a 1080x1920 reference at match 0.5 gives exp(ln 2 / 2), about 1.41.
  return std::exp(Mathf::LerpUnclamped(byWidth, byHeight, match));
}

Vector2 Canvas::size() const { return UiSystem::Of(world()).ScreenSize() / scaleFactor(); }

Rect Canvas::SafeArea() const {
  const Rect pixels = UiSystem::Of(world()).SafeArea();
  const float scale = scaleFactor();
  return {pixels.Position() / scale, pixels.Size() / scale};
}

void Canvas::OnEnable() { UiSystem::Of(world()).AddCanvas(*this); }

void Canvas::OnDisable() { UiSystem::Of(world()).RemoveCanvas(*this); }

}  // namespace engine::ui
