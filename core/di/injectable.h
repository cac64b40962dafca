#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/di/type_key.h"

namespace di {

class InjectionBinder;
class Injectable;

// What injection resolves against: the binder, or the binder with a command's signal arguments.
class Resolver {
 public:
  virtual std::shared_ptr<void> Resolve(TypeKey key, std::string_view name) = 0;
  virtual InjectionBinder& binder() = 0;

 protected:
  ~Resolver() = default;
};

namespace detail {
struct Binding;

class InjectionPoint {
 public:
  virtual void Fill(Resolver& resolver) = 0;

 protected:
  ~InjectionPoint() = default;
};

// Registers a member with its owner, in declaration order.
void Register(Injectable& owner, InjectionPoint& point);
[[noreturn]] void ThrowNotInjected(const std::type_info& type);
}  // namespace detail

// Anything with Inject / LazyInject members. Injection fills them in declaration order, then
// calls PostConstruct; it never constructs the target. Not copyable: the members register their
// own addresses.
class Injectable {
 public:
  Injectable() = default;
  Injectable(const Injectable&) = delete;
  Injectable& operator=(const Injectable&) = delete;
  virtual ~Injectable() = default;

  // Runs once every marked member is filled.
  virtual void PostConstruct() {}

 private:
  friend class InjectionBinder;
  friend void detail::Register(Injectable&, detail::InjectionPoint&);
  std::vector<detail::InjectionPoint*> points;
};

// A member filled from the context when its owner is injected.
template <class T>
class Inject : public detail::InjectionPoint {
 public:
  explicit Inject(Injectable* owner, std::string name = {}) : bindingName(std::move(name)) {
    detail::Register(*owner, *this);
  }
  Inject(const Inject&) = delete;
  Inject& operator=(const Inject&) = delete;

  T& operator*() const { return *get(); }
  T* operator->() const { return get(); }
  // Using a member before its owner was injected is a programming fault (std::logic_error).
  T* get() const {
    if (!value) detail::ThrowNotInjected(typeid(T));
    return value.get();
  }
  const std::shared_ptr<T>& shared() const { return value; }
  explicit operator bool() const { return value != nullptr; }

 private:
  void Fill(Resolver& resolver) override {
    value = std::static_pointer_cast<T>(resolver.Resolve(KeyOf<T>(), bindingName));
  }

  std::string bindingName;
  std::shared_ptr<T> value;
};

// A member filled from the context when its owner is injected if anything is bound to it, and
// left empty otherwise: for services a later module may add.
template <class T>
class OptionalInject : public detail::InjectionPoint {
 public:
  explicit OptionalInject(Injectable* owner, std::string name = {}) : bindingName(std::move(name)) {
    detail::Register(*owner, *this);
  }
  OptionalInject(const OptionalInject&) = delete;
  OptionalInject& operator=(const OptionalInject&) = delete;

  T* get() const { return value.get(); }
  const std::shared_ptr<T>& shared() const { return value; }
  explicit operator bool() const { return value != nullptr; }

 private:
  void Fill(Resolver& resolver) override;

  std::string bindingName;
  std::shared_ptr<T> value;
};

// A member resolved from the context on its first use rather than at injection, for objects
// that offer themselves to the context later (injectable views). Once its binding is replaced or
// removed (the view destroyed), the next use resolves again.
template <class T>
class LazyInject : public detail::InjectionPoint {
 public:
  explicit LazyInject(Injectable* owner, std::string name = {}) : bindingName(std::move(name)) {
    detail::Register(*owner, *this);
  }
  LazyInject(const LazyInject&) = delete;
  LazyInject& operator=(const LazyInject&) = delete;

  T& operator*() const { return *get(); }
  T* operator->() const { return get(); }
  // Throws BindingError when nothing is bound by then, or when its context has gone before
  // anything was resolved (what was resolved is kept).
  T* get() const;
  bool IsResolved() const { return value && !binding.expired(); }

 private:
  void Fill(Resolver& resolver) override;

  std::string bindingName;
  InjectionBinder* source = nullptr;
  std::weak_ptr<const void> sourceAlive;  // expires with the binder
  mutable std::shared_ptr<T> value;
  mutable std::weak_ptr<detail::Binding> binding;  // what `value` came from
};

}  // namespace di
