/*
 * Decides in Awake whether the button may stay, then makes the panel on demand from a template.
 * The template and the canvas are kept for later openings, while the panel is held by a Ref that
 * empties when it is destroyed, so a closed panel can be opened anew.
 */
#include "debug/debug_button.h"

#include "core/di/context.h"
#include "core/modules/build_type.h"
#include "engine/log/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace debug {
namespace {

bool IsDebugBuild(const engine::World& world) {
  di::Context* context = di::Context::Of(world);
  // An unknown build counts as release: without a context or a binding the button goes.
  if (!context || !context->injectionBinder().HasBinding<core::CurrentBuild>()) return false;
  return !context->injectionBinder().GetInstance<core::CurrentBuild>()->IsRelease();
}

}  // namespace

void DebugButton::Awake() {
  if (IsDebugBuild(world())) return;
  removed = true;
  world().Destroy(gameObject());
}

void DebugButton::ShowDebugPanel() {
  if (removed || panel) return;
  if (!injected()) {
    // Asked before its first frame (the command line's --debug-panel).
    di::Context* context = di::Context::Of(world());
    if (!context) return;
    // The template is loaded through an injected member below, so injection cannot wait for the
    // first frame here.
    InjectFrom(*context);
  }
  if (!prefab) prefab = resources->LoadTemplate(kPanelPath);
  if (!prefab) {
    engine::Log::Error("The debug panel's template \"{0}\" is missing", kPanelPath);
    return;
  }
  if (!parentCanvas) parentCanvas = GetComponentInParent<engine::ui::Canvas>();
  if (!parentCanvas) {
    engine::Log::Error("The debug button '{0}' is on no canvas", gameObject().name());
    return;
  }
  auto& copy = prefab->Instantiate(world(), &parentCanvas->transform());
  copy.transform().SetAsLastSibling();
  panel = copy;
}

bool DebugButton::ShowIn(engine::World& world) {
  auto* button = world.FindObjectOfType<DebugButton>();
  if (!button) return false;
  button->ShowDebugPanel();
  // Asks for the outcome, as the call above can return without a panel; one that was already open
  // also gives true.
  return button->panelOpen();
}

}  // namespace debug
