#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "configs/config_class.h"
#include "configs/post_processable.h"

namespace configs {

template <class T>
concept ConfigurationClass = requires {
  { T::Descriptors() } -> std::same_as<const ConfigClass&>;
};

// One configuration object with its class; copies share the object.
class Configurable {
 public:
  template <ConfigurationClass T>
  static Configurable Of(std::shared_ptr<T> object) {
    IPostProcessable* hook = nullptr;
    if constexpr (std::is_base_of_v<IPostProcessable, T>) hook = object.get();
    return Configurable(std::move(object), T::Descriptors(), hook);
  }

  const ConfigClass& configClass() const { return *described; }
  // The object as a T; std::logic_error naming both classes when it is of another class.
  template <class T>
  T& As() const {
    if (described->type() != di::KeyOf<T>()) ThrowNotA(di::TypeName<T>());
    return *static_cast<T*>(object.get());
  }
  // The object's own hook, or nullptr when its class has none.
  IPostProcessable* postProcessable() const { return hook; }

 private:
  // std::invalid_argument for an object that is missing.
  Configurable(std::shared_ptr<void> object, const ConfigClass& configClass, IPostProcessable* hook);
  [[noreturn]] void ThrowNotA(const std::string& typeName) const;

  std::shared_ptr<void> object;
  const ConfigClass* described;
  IPostProcessable* hook;
};

}  // namespace configs
