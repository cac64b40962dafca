#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "configs/filling/config_class.h"
#include "configs/filling/config_usability.h"
#include "configs/filling/post_processable.h"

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
    ProblemCheck problem = nullptr;
    if constexpr (HasConfigProblem<T>)
      problem = [](const void* filled) { return static_cast<const T*>(filled)->ConfigProblem(); };
    return Configurable(std::move(object), T::Descriptors(), hook, problem);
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
  // Why the values filled into the object do not fit together (the class's ConfigProblem());
  // empty when they do or the class states no such rule.
  std::string Problem() const { return problem ? problem(object.get()) : std::string(); }

 private:
  using ProblemCheck = std::string (*)(const void* object);

  // std::invalid_argument for an object that is missing.
  Configurable(std::shared_ptr<void> object, const ConfigClass& configClass, IPostProcessable* hook,
               ProblemCheck problem);
  [[noreturn]] void ThrowNotA(const std::string& typeName) const;

  std::shared_ptr<void> object;
  const ConfigClass* described;
  IPostProcessable* hook;
  ProblemCheck problem;
};

}  // namespace configs
