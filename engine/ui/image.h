#pragma once

#include <string>

#include "engine/math/rect.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical };
enum class FillOrigin { Start, End };  // left or bottom; right or top

// A sprite drawn over its rect; a Filled one shows only the fillAmount() share of it, from its
// fill origin (a progress bar, a cooldown).
class Image : public Graphic {
 public:
  Image() : Graphic(Color::White(), true) {}

  const std::string& sprite() const { return spriteName; }
  void SetSprite(std::string name);  // "" for none
  ImageType type() const { return imageType; }
  void SetType(ImageType value) { imageType = value; }
  float fillAmount() const { return fill; }
  void SetFillAmount(float value);  // clamped to 0..1
  FillMethod fillMethod() const { return method; }
  void SetFillMethod(FillMethod value) { method = value; }
  FillOrigin fillOrigin() const { return origin; }
  void SetFillOrigin(FillOrigin value) { origin = value; }

  // The part of the rect that shows (the whole rect unless Filled); canvas units.
  Rect FilledRect() const;
  // The part of `whole` that shows, for a caller that already has the rect (the renderer).
  Rect FilledPart(const Rect& whole) const;

 private:
  std::string spriteName;
  ImageType imageType = ImageType::Simple;
  float fill = 1;
  FillMethod method = FillMethod::Horizontal;
  FillOrigin origin = FillOrigin::Start;
};

}  // namespace engine::ui
