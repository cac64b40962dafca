/*
 * Stores bindings by type and name and turns a request into an object. A request looks up its
 * binding and gets the stored value or runs the binding's factory; the factory injects what it
 * made, and each member filled there may start a further request. Commit puts a binding in the
 * binder's own map or in the one shared between contexts, and lookup tries the binder's own map
 * first. A scoped handle holds its binding weakly and erases it through the home recorded by
 * Commit.
 */
#include "core/di/injection_binder.h"

#include <atomic>
#include <utility>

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

std::uint64_t NextBinderId() {
  // The first id is 1, so a binding's default madeBy of 0 matches no binder.
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace

InjectionBinder::InjectionBinder(std::shared_ptr<CrossContextBindings> cross)
    : cross(std::move(cross)), id(NextBinderId()) {}

void InjectionBinder::Commit(std::shared_ptr<detail::Binding> binding) {
  detail::BindingKey key{binding->key, binding->name};
  // In one binder a key lives in one place: its cross-context binding replaces its local one and
  // the other way round. Another binder's cross-context binding stays; a local one shadows it here.
  bindings.erase(key);
  if (!binding->crossContext)
    if (const auto found = cross->bindings.find(key); found != cross->bindings.end() && found->second->madeBy == id)
      cross->bindings.erase(found);
  auto& home = binding->crossContext ? cross->bindings : bindings;
  binding->madeBy = id;
  binding->home = &home;
  home[std::move(key)] = std::move(binding);
}

void InjectionBinder::Remove(TypeKey key, std::string_view name) {
  const detail::BindingKey lookup{key, std::string(name)};
  // One call removes at most one binding: dropping a local one that shadowed a cross-context one
  // makes the latter visible here again.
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

detail::Binding& InjectionBinder::Require(TypeKey key, std::string_view name) {
  detail::Binding* binding = Find(key, name);
  if (!binding)
    throw BindingError("No binding for " + Describe(key, name) +
                       "; bind it in an installer listed before this module in app/module_list.cpp");
  return *binding;
}

std::shared_ptr<void> InjectionBinder::Resolve(TypeKey key, std::string_view name) {
  return InstanceOf(Require(key, name));
}

std::shared_ptr<void> InjectionBinder::InstanceOf(detail::Binding& binding) {
  if (binding.value) return binding.value;
  if (!binding.factory) throw BindingError("The binding for " + Describe(binding.key, binding.name) + " has nothing to give");
  if (!binding.singleton) return binding.factory(*this, [](const std::shared_ptr<void>&) {});
  try {
    // Storing the instance before its injection ends a cycle: if A injects B and B injects A, B
    // gets the A still being filled instead of recursing.
    return binding.factory(*this, [&binding](const std::shared_ptr<void>& made) { binding.value = made; });
  } catch (...) {
    binding.value.reset();  // a half-injected single instance is not kept: the next request retries
    throw;
  }
}

void InjectionBinder::InjectInto(Injectable& target, Resolver& resolver) {
  // If a Fill throws, the later members stay unfilled and PostConstruct does not run.
  for (auto* point : target.points) point->Fill(resolver);
  target.PostConstruct();
}

ScopedBinding& ScopedBinding::operator=(ScopedBinding&& other) noexcept {
  if (this != &other) {
    Reset();
    binding = std::move(other.binding);
  }
  return *this;
}

void ScopedBinding::Reset() {
  const auto held = std::exchange(binding, {}).lock();
  if (!held) return;
  const auto found = held->home->find(detail::BindingKey{held->key, held->name});
  // After a rebinding the same key holds another Binding, so the pointers are compared to leave
  // the newer one in place.
  if (found != held->home->end() && found->second == held) held->home->erase(found);
}

}  // namespace di
