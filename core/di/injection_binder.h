#pragma once

#include <cstdint>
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
struct Binding;
using BindingKey = std::pair<TypeKey, std::string>;
using BindingMap = std::map<BindingKey, std::shared_ptr<Binding>, std::less<>>;

// Shared so that scoped bindings and lazy members can tell when it has been replaced or removed.
struct Binding : std::enable_shared_from_this<Binding> {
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
  std::uint64_t madeBy = 0;     // the binder that committed it
  BindingMap* home = nullptr;   // the map that holds it
};
}  // namespace detail

// A binding held for as long as this lives: when it goes, the binding goes too, unless it has
// been replaced or removed first (or its binder has gone). Move-only.
class ScopedBinding {
 public:
  ScopedBinding() = default;
  ScopedBinding(ScopedBinding&& other) noexcept = default;
  ScopedBinding& operator=(ScopedBinding&& other) noexcept;
  ~ScopedBinding() { Reset(); }

  void Reset();

 private:
  friend class InjectionBinder;
  explicit ScopedBinding(std::weak_ptr<detail::Binding> binding) : binding(std::move(binding)) {}
  std::weak_ptr<detail::Binding> binding;
};

// Bindings visible to every context that shares this store.
class CrossContextBindings {
 private:
  friend class InjectionBinder;
  detail::BindingMap bindings;
};

template <class K>
class BindingBuilder;

// Keys are types plus an optional name. A key bound again replaces the earlier binding; a local
// binding shadows, in this binder only, a cross-context binding another binder made.
// Main thread only.
class InjectionBinder : public Resolver {
 public:
  explicit InjectionBinder(std::shared_ptr<CrossContextBindings> cross = std::make_shared<CrossContextBindings>());
  InjectionBinder(const InjectionBinder&) = delete;
  InjectionBinder& operator=(const InjectionBinder&) = delete;

  // Starts a binding of K; by default to K itself, a new instance per request.
  template <class K>
  BindingBuilder<K> Bind();
  template <class K>
  void Unbind(std::string_view name = {}) { Remove(KeyOf<K>(), name); }
  template <class K>
  bool HasBinding(std::string_view name = {}) const { return Find(KeyOf<K>(), name) != nullptr; }
  // Binds `value` under K as ToValue does, for as long as the returned handle lives.
  template <class K>
  [[nodiscard]] ScopedBinding BindScoped(K& value);
  // Every request of K (and name) gets one instance from now on; a value binding already does.
  template <class K>
  void MakeSingleInstance(std::string_view name = {}) {
    if (auto* binding = Find(KeyOf<K>(), name)) binding->singleton = true;
  }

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
  template <class T>
  friend class LazyInject;

  void Commit(std::shared_ptr<detail::Binding> binding);
  void Remove(TypeKey key, std::string_view name);
  const detail::Binding* Find(TypeKey key, std::string_view name) const;
  detail::Binding* Find(TypeKey key, std::string_view name);
  detail::Binding& Require(TypeKey key, std::string_view name);  // throws BindingError naming them
  std::shared_ptr<void> InstanceOf(detail::Binding& binding);

  detail::BindingMap bindings;
  std::shared_ptr<CrossContextBindings> cross;
  std::uint64_t id;  // tells this binder's cross-context bindings from other binders'
  std::shared_ptr<const void> alive = std::make_shared<char>();  // lazy members watch it
};

// One binding being declared: Bind<ILevelProvider>().To<LevelProvider>().ToSingleton(). The
// binding takes effect, replacing any of the same key and name, when the builder goes away (at
// the end of the statement).
template <class K>
class BindingBuilder {
 public:
  explicit BindingBuilder(InjectionBinder& owner) : owner(owner), binding(std::make_shared<detail::Binding>()) {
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
  std::shared_ptr<detail::Binding> binding;
};

template <class K>
BindingBuilder<K> InjectionBinder::Bind() {
  return BindingBuilder<K>(*this);
}

template <class K>
ScopedBinding InjectionBinder::BindScoped(K& value) {
  Bind<K>().ToValue(value);
  return ScopedBinding(Find(KeyOf<K>(), {})->weak_from_this());
}

template <class T>
void OptionalInject<T>::Fill(Resolver& resolver) {
  value = resolver.binder().HasBinding<T>(bindingName)
              ? std::static_pointer_cast<T>(resolver.Resolve(KeyOf<T>(), bindingName))
              : nullptr;
}

template <class T>
void LazyInject<T>::Fill(Resolver& resolver) {
  source = &resolver.binder();
  sourceAlive = source->alive;
}

template <class T>
T* LazyInject<T>::get() const {
  if (IsResolved()) return value.get();
  if (!source) detail::ThrowNotInjected(typeid(T));
  if (sourceAlive.expired()) {
    if (value) return value.get();
    throw BindingError("No binding for " + TypeName<T>() + ": its context has gone");
  }
  value.reset();
  auto& bound = source->Require(KeyOf<T>(), bindingName);
  value = std::static_pointer_cast<T>(source->InstanceOf(bound));
  binding = bound.weak_from_this();
  return value.get();
}

}  // namespace di
