#include "ui/info_pop_up.h"

#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"

namespace ui {

void InfoPopUp::OnDestroy() {
  engine::TweenManager::Of(world()).KillTweensOf(this);
  Window::OnDestroy();
}

void InfoPopUp::Prepare() {
  const std::string& said = Options()->Text;
  for (const auto* other : world().FindObjectsOfType<InfoPopUp>())
    if (other != this && other->Options() && other->Options()->Text == said) {
      Discard();
      return;
    }
  if (text) text->SetText(said);
  // Targeted at the pop-up, so it never runs once the pop-up has gone.
  engine::TweenManager::Of(world())
      .DelayedCall(lifetime, [this] { Close(); })
      .SetUpdateMode(engine::UpdateMode::UnscaledTime)
      .SetTarget(this);
}

}  // namespace ui
