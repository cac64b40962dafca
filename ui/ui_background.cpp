#include "ui/ui_background.h"

#include "engine/scene/game_object.h"

namespace ui {

void UiBackground::Awake() {
  clickButton = GetComponent<engine::ui::Button>();
  backImage = GetComponent<engine::ui::Image>();
  if (clickButton) clickListener = clickButton->onClick().Add([this] { Click(); });
}

void UiBackground::OnDestroy() {
  if (clickButton) clickButton->onClick().Remove(clickListener);
}

void UiBackground::Click() {
  if (wasClicked) return;
  wasClicked = true;
  // The action may destroy this background (closing its window): it runs from a copy.
  if (const auto action = clickAction) action();
}

void UiBackground::MakeTransparent() {
  if (backImage) backImage->SetColor({0, 0, 0, 0});
}

}  // namespace ui
