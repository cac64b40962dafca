/*
 * Injects a scene view once, either early through InjectFrom or at Start, before its OnStart runs.
 */
#include "core/di/view.h"

#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace di {

void View::Start() {
  if (!isInjected) {
    Context* context = Context::Of(world());
    if (!context) {
      engine::Log::Error("No context is attached to the world to inject the view on '{0}'", gameObject().name());
      return;
    }
    InjectFrom(*context);
  }
  OnStart();
}

void View::InjectFrom(Context& context) {
  if (isInjected) return;
  // Registering comes first, so a binding the view makes for itself already exists while it is
  // being injected.
  OnRegister(context);
  context.injectionBinder().InjectInto(*this);
  isInjected = true;
}

}  // namespace di
