#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/di/binding_error.h"
#include "core/di/injectable.h"
#include "core/di/type_key.h"

namespace di {

class InjectionBinder;

namespace detail {
struct Binding {
  // Makes a new instance as the key type; `made` hears of it before it is injected, so a single
  // instance is shared even with the objects its own injection creates.
  using Factory = std::function<std::shared_ptr<void>(InjectionBinder&,
                                                      const std::function<void(const std::shared_ptr<void>&)>& made)>;
  TypeKey key;
  std::string name;
  Factory factory;
  std::shared_ptr<void> value;  // a bound value, or the single instance once made
  bool singleton = false;
  bool crossContext = false;
};

using BindingKey = std::pair<TypeKey, std::string>;
using BindingMap = std::map<BindingKey, std::unique_ptr<Binding>, std::less<>>;
}  // namespace detail

// Bindings visible to every context that shares this store.
class CrossContextBindings {
 private:
  friend class InjectionBinder;
  detail::BindingMap bindings;
};

template <class K>
class BindingBuilder;

// Keys are types plus an optional name. A key bound again replaces the earlier binding.
// Main thread only.
class InjectionBinder : public Resolver {
 public:
  explicit InjectionBinder(std::shared_ptr<CrossContextBindings> cross = std::make_shared<CrossContextBindings>())
      : cross(std::move(cross)) {}
  InjectionBinder(const InjectionBinder&) = delete;
  InjectionBinder& operator=(const InjectionBinder&) = delete;

  // Starts a binding of K; by default to K itself, a new instance per request.
  template <class K>
  BindingBuilder<K> Bind();
  template <class K>
  void Unbind(std::string_view name = {}) { Remove(KeyOf<K>(), name); }
  template <class K>
  bool HasBinding(std::string_view name = {}) const { return Find(KeyOf<K>(), name) != nullptr; }

  // The instance for K (and name); throws BindingError naming them when nothing is bound.
  template <class K>
  std::shared_ptr<K> GetInstance(std::string_view name = {}) {
    return std::static_pointer_cast<K>(Resolve(KeyOf<K>(), name));
  }

  // Fills the object's marked members in declaration order, then runs its PostConstruct.
  void InjectInto(Injectable& target) { InjectInto(target, *this); }
  static void InjectInto(Injectable& target, Resolver& resolver);

  std::shared_ptr<void> Resolve(TypeKey key, std::string_view name) override;
  InjectionBinder& binder() override { return *this; }
  const std::shared_ptr<CrossContextBindings>& crossContext() const { return cross; }

 private:
  template <class K>
  friend class BindingBuilder;

  void Commit(std::unique_ptr<detail::Binding> binding);
  void Remove(TypeKey key, std::string_view name);
  const detail::Binding* Find(TypeKey key, std::string_view name) const;
  detail::Binding* Find(TypeKey key, std::string_view name);

  detail::BindingMap bindings;
  std::shared_ptr<CrossContextBindings> cross;
};

// One binding being declared: Bind<ILevelProvider>().To<LevelProvider>().ToSingleton(). The
// binding takes effect, replacing any of the same key and name, when the builder goes away (at
// the end of the statement).
template <class K>
class BindingBuilder {
 public:
  explicit BindingBuilder(InjectionBinder& owner) : owner(owner), binding(std::make_unique<detail::Binding>()) {
    binding->key = KeyOf<K>();
    if constexpr (std::is_default_constructible_v<K> && !std::is_abstract_v<K>) To<K>();
  }
  BindingBuilder(const BindingBuilder&) = delete;
  BindingBuilder& operator=(const BindingBuilder&) = delete;
  ~BindingBuilder() { owner.Commit(std::move(binding)); }

  template <class Impl>
  BindingBuilder& To() {
    static_assert(std::is_base_of_v<K, Impl> || std::is_same_v<K, Impl>, "To<Impl>: Impl must be a K");
    binding->factory = [](InjectionBinder& binder, const auto& made) {
      auto instance = std::make_shared<Impl>();
      auto asKey = std::static_pointer_cast<void>(std::static_pointer_cast<K>(instance));
      made(asKey);
      if constexpr (std::is_base_of_v<Injectable, Impl>) binder.InjectInto(*instance);
      return asKey;
    };
    binding->value.reset();
    return *this;
  }
  BindingBuilder& ToSingleton() {
    binding->singleton = true;
    return *this;
  }
  // The object is returned as given for every request; the binding shares its ownership.
  BindingBuilder& ToValue(std::shared_ptr<K> value) {
    binding->value = std::static_pointer_cast<void>(std::move(value));
    binding->factory = nullptr;
    return *this;
  }
  // The object is returned as given; its owner keeps it alive for as long as it is bound.
  BindingBuilder& ToValue(K& value) { return ToValue(std::shared_ptr<K>(&value, [](K*) {})); }
  BindingBuilder& ToName(std::string name) {
    binding->name = std::move(name);
    return *this;
  }
  BindingBuilder& CrossContext() {
    binding->crossContext = true;
    return *this;
  }

 private:
  InjectionBinder& owner;
  std::unique_ptr<detail::Binding> binding;
};

template <class K>
BindingBuilder<K> InjectionBinder::Bind() {
  return BindingBuilder<K>(*this);
}

template <class T>
T* LazyInject<T>::get() const {
  if (!value) {
    if (!source) detail::ThrowNotInjected(typeid(T));
    value = source->GetInstance<T>(bindingName);
  }
  return value.get();
}

}  // namespace di
