#pragma once

#include <functional>

#include "engine/platform/listener_list.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace ui {

// The full-screen catcher of clicks behind a window: a Button and an Image on its own object,
// wired when it awakes. Only its first click counts.
class UiBackground : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  // The first call runs ClickAction, if set; later calls do nothing.
  void Click();
  // Fully transparent black: it still catches clicks.
  void MakeTransparent();

  const std::function<void()>& ClickAction() const { return clickAction; }
  void SetClickAction(std::function<void()> action) { clickAction = std::move(action); }
  bool clicked() const { return wasClicked; }
  engine::ui::Button* button() const { return clickButton.Get(); }
  engine::ui::Image* image() const { return backImage.Get(); }

 private:
  engine::Ref<engine::ui::Button> clickButton;
  engine::Ref<engine::ui::Image> backImage;
  engine::ListenerId clickListener{};
  std::function<void()> clickAction;
  bool wasClicked = false;
};

}  // namespace ui
