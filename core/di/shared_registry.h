#pragma once

#include <memory>

#include "core/di/injection_binder.h"

namespace di {

// The context's one T, for lists that many modules add to while the context installs (the
// configuration classes, the save component classes): the first caller binds a fresh T as a
// value, every later caller gets that same object.
template <class T>
T& SharedRegistry(InjectionBinder& binder) {
  if (!binder.HasBinding<T>()) binder.Bind<T>().ToValue(std::make_shared<T>());
  return *binder.GetInstance<T>();
}

}  // namespace di
