#pragma once

#include "core/di/context.h"
#include "core/di/injectable.h"
#include "engine/scene/component.h"

namespace di {

// A scene component served by the context: when it starts it is injected from the context
// attached to its world, then OnStart runs. Without a context it logs an error and does not start.
// Whoever makes a view and needs it served before it starts (a window built from a template)
// injects it at once with InjectFrom; its start then only runs OnStart.
class View : public engine::Component, public Injectable {
 public:
  void Start() final;
  // Registers and injects the view now, unless it already was.
  void InjectFrom(Context& context);
  bool injected() const { return isInjected; }

 protected:
  // The view's own start, once it is injected.
  virtual void OnStart() {}
  // Before injection: a view may offer itself to the context here.
  virtual void OnRegister(Context& /*context*/) {}

 private:
  bool isInjected = false;
};

// A view that also binds itself, as a value under its own type T, when it starts, so commands
// can inject it (usually through LazyInject); the binding goes when the view does.
// Declare as `class GameCamerasController : public di::InjectableView<GameCamerasController>`.
template <class T>
class InjectableView : public View {
 protected:
  void OnRegister(Context& context) override {
    binding = context.injectionBinder().BindScoped<T>(static_cast<T&>(*this));
  }

 private:
  // Goes after T's part of the view, so it unbinds without touching it.
  ScopedBinding binding;
};

}  // namespace di
