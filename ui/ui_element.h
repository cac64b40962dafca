#pragma once

#include "core/di/view.h"
#include "engine/ui/pointer_events.h"

namespace ui {

// The base of every window: a view of the context (injected when the builder makes it, or when
// it starts in a scene) that takes pointer clicks and, by default, keeps a finger landing on it
// from steering.
class UiElement : public di::View,
                  public engine::ui::IDragBlocker,
                  public engine::ui::IPointerClickHandler {
 public:
  bool IsHidden = false;

  bool IsBlockingDrag() const override { return true; }
  // Logs "Click outside of {0}" when the pointer lies on none of the graphics of this object and
  // its children.
  void OnPointerClick(const engine::ui::PointerEventData& eventData) override;
};

}  // namespace ui
