#pragma once

#include <memory>

#include "core/di/command_binder.h"
#include "core/di/injection_binder.h"

namespace engine {
class World;
}

namespace di {

// The dependency-injection context: the injection binder, the command binder, and the world whose
// scene views it injects. Commands still waiting when it goes are let go with it, destroyed
// unless a pending wait still holds one, and never run further. Main thread only.
class Context {
 public:
  explicit Context(std::shared_ptr<CrossContextBindings> cross = std::make_shared<CrossContextBindings>());
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  InjectionBinder& injectionBinder() { return injection; }
  CommandBinder& commandBinder() { return commands; }

  // Views of `world` are injected from this context from now on.
  void AttachTo(engine::World& world);
  // The context attached to `world`, or nullptr.
  static Context* Of(const engine::World& world);

 private:
  InjectionBinder injection;
  CommandBinder commands{injection};
  const engine::World* attached = nullptr;
};

}  // namespace di
