#include "core/di/injection_binder.h"

namespace di {
namespace detail {

void Register(Injectable& owner, InjectionPoint& point) { owner.points.push_back(&point); }

void ThrowNotInjected(const std::type_info& type) {
  throw std::logic_error("An injected " + DemangledName(type) + " was used before its owner was injected");
}

}  // namespace detail

namespace {

std::string Describe(TypeKey key, std::string_view name) {
  std::string text = key.Name();
  if (!name.empty()) text += " named \"" + std::string(name) + "\"";
  return text;
}

}  // namespace

void InjectionBinder::Commit(std::unique_ptr<detail::Binding> binding) {
  detail::BindingKey key{binding->key, binding->name};
  // A key lives in one place: a cross-context binding replaces a local one and the other way round.
  bindings.erase(key);
  cross->bindings.erase(key);
  (binding->crossContext ? cross->bindings : bindings)[std::move(key)] = std::move(binding);
}

void InjectionBinder::Remove(TypeKey key, std::string_view name) {
  const detail::BindingKey lookup{key, std::string(name)};
  if (bindings.erase(lookup) == 0) cross->bindings.erase(lookup);
}

const detail::Binding* InjectionBinder::Find(TypeKey key, std::string_view name) const {
  const detail::BindingKey lookup{key, std::string(name)};
  if (auto found = bindings.find(lookup); found != bindings.end()) return found->second.get();
  if (auto found = cross->bindings.find(lookup); found != cross->bindings.end()) return found->second.get();
  return nullptr;
}

detail::Binding* InjectionBinder::Find(TypeKey key, std::string_view name) {
  return const_cast<detail::Binding*>(std::as_const(*this).Find(key, name));
}

std::shared_ptr<void> InjectionBinder::Resolve(TypeKey key, std::string_view name) {
  detail::Binding* binding = Find(key, name);
  if (!binding) throw BindingError("No binding for " + Describe(key, name));
  if (binding->value) return binding->value;
  if (!binding->factory) throw BindingError("The binding for " + Describe(key, name) + " has nothing to give");
  if (!binding->singleton) return binding->factory(*this, [](const std::shared_ptr<void>&) {});
  try {
    return binding->factory(*this, [binding](const std::shared_ptr<void>& made) { binding->value = made; });
  } catch (...) {
    binding->value.reset();  // a half-injected single instance is not kept: the next request retries
    throw;
  }
}

void InjectionBinder::InjectInto(Injectable& target, Resolver& resolver) {
  for (auto* point : target.points) point->Fill(resolver);
  target.PostConstruct();
}

}  // namespace di
