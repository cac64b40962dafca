#pragma once

#include "core/di/context.h"
#include "core/di/injectable.h"
#include "engine/scene/component.h"

namespace di {

// A scene component served by the context: when it starts it is injected from the context
// attached to its world, then OnStart runs. Without a context it logs an error and does not start.
class View : public engine::Component, public Injectable {
 public:
  void Start() final;

 protected:
  // The view's own start, once it is injected.
  virtual void OnStart() {}
  // Before injection: a view may offer itself to the context here.
  virtual void OnRegister(Context& /*context*/) {}
};

// A view that also binds itself, as a value under its own type T, when it starts, so commands
// can inject it (usually through LazyInject); the binding goes when the view does.
// Declare as `class GameCamerasController : public di::InjectableView<GameCamerasController>`.
template <class T>
class InjectableView : public View {
 public:
  ~InjectableView() override {
    if (!boundWorld) return;
    Context* context = Context::Of(*boundWorld);
    if (!context || !context->injectionBinder().HasBinding<T>()) return;
    auto& binder = context->injectionBinder();
    if (binder.GetInstance<T>().get() == static_cast<T*>(this)) binder.Unbind<T>();
  }

 protected:
  void OnRegister(Context& context) override {
    context.injectionBinder().Bind<T>().ToValue(static_cast<T&>(*this));
    boundWorld = &world();
  }

 private:
  const engine::World* boundWorld = nullptr;
};

}  // namespace di
