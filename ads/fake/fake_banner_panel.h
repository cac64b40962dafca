#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"

namespace ads {

// Where the fake provider's banner would be: kept at a phone banner's size (320 x 50 points of
// 163 dpi, in the enclosing canvas's units). Its image is removed as it is made, so the game never
// shows a fake banner; the banner calls then do nothing.
class FakeBannerPanel : public engine::Component {
 public:
  static constexpr float kWidthPerDpi = 1.9631901f;    // 320 / 163
  static constexpr float kHeightPerDpi = 0.30674845f;  // 50 / 163

  // Shows or hides the image, while it still exists.
  void SetBannerShown(bool shown);

  void Awake() override;   // takes the image on its object, sizes itself, removes the image
  void Update() override;  // follows the screen
  // It only follows the screen, whose changes come from elsewhere.
  bool HasFrameWork() const override { return false; }

 private:
  void Resize();

  engine::Ref<engine::ui::Image> image;
};

}  // namespace ads
