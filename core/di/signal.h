#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/di/type_key.h"

namespace di {

class InjectionBinder;
using ListenerToken = std::uint64_t;

namespace detail {
struct CommandList;
// A signal's arguments, offered by type to the injection of its commands.
using Arguments = std::vector<std::pair<TypeKey, std::shared_ptr<void>>>;
void RunCommands(InjectionBinder& binder, const std::shared_ptr<const CommandList>& list, Arguments arguments);
bool HasCommands(const CommandList& list);
void LogListenerFailure();

using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
template <class Method>
MethodBytes BytesOf(Method method) {
  static_assert(sizeof(Method) <= sizeof(MethodBytes), "member pointer too large to compare");
  MethodBytes bytes{};
  std::memcpy(bytes.data(), &method, sizeof(Method));
  return bytes;
}
}  // namespace detail

// An event with typed arguments. Each signal is its own type: `struct LevelStarted : Signal<> {};`.
// Dispatch runs, in order: the listeners in the order added; then the one-shot listeners, which
// are forgotten; then the command lists bound to the signal, in the order bound. Listeners added
// or removed during a dispatch take effect from the next dispatch. A listener that throws is
// logged and ends its own list for that dispatch; the other lists still run. Main thread only.
template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(const Args&...)>;

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  virtual ~Signal() = default;

  ListenerToken AddListener(Listener listener) { return Add(listeners, std::move(listener)); }
  template <class Object, class... Params>
  ListenerToken AddListener(Object* object, void (Object::*method)(Params...)) {
    return Add(listeners, Bound(object, method), object, detail::BytesOf(method));
  }
  ListenerToken AddOnce(Listener listener) { return Add(onceListeners, std::move(listener)); }
  template <class Object, class... Params>
  ListenerToken AddOnce(Object* object, void (Object::*method)(Params...)) {
    return Add(onceListeners, Bound(object, method), object, detail::BytesOf(method));
  }

  void RemoveListener(ListenerToken token) {
    RemoveWhere([token](const Entry& entry) { return entry.token == token; });
  }
  template <class Object, class... Params>
  void RemoveListener(Object* object, void (Object::*method)(Params...)) {
    const auto bytes = detail::BytesOf(method);
    const void* target = object;
    RemoveWhere([=](const Entry& entry) { return entry.object == target && entry.method == bytes; });
  }
  void RemoveAllListeners() {
    RemoveWhere([](const Entry&) { return true; });
  }
  int listenerCount() const { return static_cast<int>(listeners.size() + onceListeners.size()); }

  void Dispatch(const Args&... args) {
    ++dispatching;
    const size_t count = listeners.size();
    try {
      for (size_t i = 0; i < count; ++i) listeners[i].call(args...);
    } catch (...) {
      detail::LogListenerFailure();
    }
    if (!onceListeners.empty()) {
      auto once = std::move(onceListeners);
      onceListeners.clear();
      try {
        for (auto& entry : once) entry.call(args...);
      } catch (...) {
        detail::LogListenerFailure();
      }
    }
    if (--dispatching == 0) ApplyRemovals();
    for (auto& list : commandLists)
      if (detail::HasCommands(*list)) detail::RunCommands(*binder, list, {{KeyOf<Args>(), std::make_shared<Args>(args)}...});
  }

  // Called by the command binder: each dispatch also runs this list.
  void AddCommandList(std::shared_ptr<const detail::CommandList> list, InjectionBinder& owner) {
    binder = &owner;
    commandLists.push_back(std::move(list));
  }

 private:
  struct Entry {
    ListenerToken token;
    Listener call;
    const void* object;
    detail::MethodBytes method;
  };

  template <class Object, class Method>
  static Listener Bound(Object* object, Method method) {
    return [object, method](const Args&... args) { (object->*method)(args...); };
  }

  ListenerToken Add(std::vector<Entry>& list, Listener listener, const void* object = nullptr,
                    detail::MethodBytes method = {}) {
    const ListenerToken token = nextToken++;
    list.push_back({token, std::move(listener), object, method});
    return token;
  }

  template <class Match>
  void RemoveWhere(Match match) {
    if (dispatching > 0) {
      pendingRemovals.emplace_back(match);
      return;
    }
    std::erase_if(listeners, match);
    std::erase_if(onceListeners, match);
  }

  void ApplyRemovals() {
    auto removals = std::move(pendingRemovals);
    pendingRemovals.clear();
    for (auto& match : removals) {
      std::erase_if(listeners, match);
      std::erase_if(onceListeners, match);
    }
  }

  std::vector<Entry> listeners;
  std::vector<Entry> onceListeners;
  std::vector<std::function<bool(const Entry&)>> pendingRemovals;
  std::vector<std::shared_ptr<const detail::CommandList>> commandLists;
  InjectionBinder* binder = nullptr;
  ListenerToken nextToken = 1;
  int dispatching = 0;
};

}  // namespace di
