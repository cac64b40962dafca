#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/async/coroutiner_context_view.h"
#include "core/modules/app_context.h"

namespace engine {
class Platform;
class Preferences;
class Resources;
}  // namespace engine

namespace core {

// What the application hands its root object: the modules in discovery order, the build type and
// the engine services the modules are given through the context.
struct AppSetup {
  std::vector<ModuleFactory> modules;
  BuildType buildType = BuildType::Release;
  engine::Preferences* preferences = nullptr;
  engine::Resources* resources = nullptr;
  engine::Platform* platform = nullptr;
  // Binds the vendor clients and other services the application made, before the modules install.
  std::function<void(di::InjectionBinder&)> bindServices;
  // Runs between the binding phase and the launch (the executable hooks signals here).
  std::function<void(AppContext&)> afterBinding;
};

// The root object of the application, in the "Loader" scene: when it starts it keeps the
// application running in the background at 60 frames per second, survives every scene change,
// and creates and starts the application context.
class AppRoot : public CoroutinerContextView {
 public:
  static inline bool Inited = false;  // false until a root has started

  explicit AppRoot(AppSetup setup) : setup(std::move(setup)) {}

  void Start() override;
  AppContext* context() const { return appContext.get(); }

 private:
  void BindEngineServices();

  AppSetup setup;
  std::unique_ptr<AppContext> appContext;
};

}  // namespace core
