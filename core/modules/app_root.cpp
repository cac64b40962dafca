/*
 * Starts the application from its scene object: it sets up the main loop, creates the context and
 * attaches it to the world, then binds services, installs modules and launches, in that order.
 */
#include "core/modules/app_root.h"

#include "engine/loop/clock.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preferences.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace core {

void AppRoot::Start() {
  auto& loop = world().loop();
  loop.SetRunInBackground(true);
  loop.SetTargetFrameRate(60);
  world().DontDestroyOnLoad(gameObject());
  appContext = std::make_unique<AppContext>(*this, setup.modules, setup.buildType);
  appContext->AttachTo(world());
  Inited = true;
  // Comes before mapBindings, because modules may need these services while they install.
  BindEngineServices();
  appContext->mapBindings();
  if (setup.afterBinding) setup.afterBinding(*appContext);
  appContext->Launch();
}

void AppRoot::BindEngineServices() {
  auto& binder = appContext->injectionBinder();
  binder.Bind<engine::World>().ToValue(world());
  binder.Bind<engine::Clock>().ToValue(world().loop().clock());
  // The three pointers are optional; a null one leaves its type unbound here.
  if (setup.preferences) binder.Bind<engine::Preferences>().ToValue(*setup.preferences);
  if (setup.resources) binder.Bind<engine::Resources>().ToValue(*setup.resources);
  if (setup.platform) binder.Bind<engine::Platform>().ToValue(*setup.platform);
  if (setup.bindServices) setup.bindServices(binder);
}

}  // namespace core
