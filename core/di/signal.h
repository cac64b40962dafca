#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "core/di/scoped_connection.h"
#include "core/di/type_key.h"

namespace di {

namespace detail {
struct CommandList;
class CommandHost;
// A signal's arguments, offered by type to the injection of its commands.
using Arguments = std::vector<std::pair<TypeKey, std::shared_ptr<void>>>;
void RunCommands(const std::shared_ptr<CommandHost>& host, std::shared_ptr<const CommandList> list,
                 Arguments arguments);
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
// Dispatch calls the listeners in the order added, then the one-shot listeners (forgotten as they
// are called), then the bound command lists in the order bound. What is added during a dispatch
// waits for a later one (a listener, until the outermost running dispatch has ended); a listener
// removed, even during a dispatch, never runs again from that moment.
// A listener that throws is logged and ends its own list for that dispatch (one-shots it skipped
// wait for the next); the other lists still run. Main thread only.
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
  // AddListener, removed again when the returned connection goes.
  template <class... Listened>
  [[nodiscard]] ScopedConnection Connect(Listened&&... listened) {
    if (!anchor) anchor = std::make_shared<Anchor>(*this);
    return ScopedConnection(anchor, AddListener(std::forward<Listened>(listened)...));
  }

  void RemoveListener(ListenerToken token) {
    RemoveWhere([token](const Entry& entry) { return entry.token == token; });
  }
  template <class Object, class... Params>
  void RemoveListener(Object* object, void (Object::*method)(Params...)) {
    const auto bytes = detail::BytesOf(method);
    const void* target = object;
    RemoveWhere([&](const Entry& entry) { return entry.object == target && entry.method == bytes; });
  }
  void RemoveAllListeners() {
    RemoveWhere([](const Entry&) { return true; });
  }
  int listenerCount() const {
    int count = 0;
    for (const auto* list : {&listeners, &onceListeners, &added, &addedOnce})
      for (const auto& entry : *list) count += entry.live() ? 1 : 0;
    return count;
  }

  void Dispatch(const Args&... args) {
    const size_t bound = commandLists.size();
    ++dispatching;
    Call(listeners, false, args...);
    Call(onceListeners, true, args...);
    if (--dispatching == 0 && changed) ApplyChanges();
    RunCommandLists(bound, args...);
  }

  // Called by the command binder: each dispatch also runs this list, in `host`'s context.
  void AddCommandList(std::shared_ptr<const detail::CommandList> list, const std::shared_ptr<detail::CommandHost>& host) {
    commandHost = host;
    commandLists.push_back(std::move(list));
  }

 private:
  // A removed entry keeps its place (token 0) until no dispatch is running, so that the lists
  // never move under a listener that is being called.
  struct Entry {
    ListenerToken token;
    Listener call;
    const void* object;
    detail::MethodBytes method;
    bool live() const { return token != 0; }
  };

  class Anchor final : public detail::SignalAnchor {
   public:
    explicit Anchor(Signal& signal) : signal(signal) {}
    void Remove(ListenerToken token) override { signal.RemoveListener(token); }

   private:
    Signal& signal;
  };

  template <class Object, class Method>
  static Listener Bound(Object* object, Method method) {
    return [object, method](const Args&... args) { (object->*method)(args...); };
  }

  ListenerToken Add(std::vector<Entry>& list, Listener listener, const void* object = nullptr,
                    detail::MethodBytes method = {}) {
    const ListenerToken token = nextToken++;
    auto& into = dispatching == 0 ? list : (&list == &listeners ? added : addedOnce);
    into.push_back({token, std::move(listener), object, method});
    changed = changed || dispatching > 0;
    return token;
  }

  void Call(std::vector<Entry>& list, bool once, const Args&... args) {
    try {
      for (auto& entry : list) {
        if (!entry.live()) continue;
        if (once) {
          entry.token = 0;
          changed = true;
        }
        entry.call(args...);
      }
    } catch (...) {
      detail::LogListenerFailure();
    }
  }

  template <class Match>
  void RemoveWhere(const Match& match) {
    for (auto* list : {&listeners, &onceListeners, &added, &addedOnce})
      for (auto& entry : *list)
        if (entry.live() && match(entry)) {
          entry.token = 0;
          changed = true;
        }
    if (dispatching == 0 && changed) ApplyChanges();
  }

  // Lets in the entries added during a dispatch and drops the removed ones. A dropped listener's
  // captures may remove or add listeners as they go: those changes wait as a dispatch's would,
  // and the lists are only compacted once every removed listener is already destroyed.
  void ApplyChanges() {
    ++dispatching;
    while (changed) {
      changed = false;
      Join(listeners, added);
      Join(onceListeners, addedOnce);
      for (auto* list : {&listeners, &onceListeners})
        for (auto& entry : *list)
          if (!entry.live()) std::exchange(entry.call, {});
      if (changed) continue;
      for (auto* list : {&listeners, &onceListeners}) std::erase_if(*list, [](const Entry& entry) { return !entry.live(); });
    }
    --dispatching;
  }

  static void Join(std::vector<Entry>& list, std::vector<Entry>& waiting) {
    list.insert(list.end(), std::make_move_iterator(waiting.begin()), std::make_move_iterator(waiting.end()));
    waiting.clear();
  }

  // The first `bound` lists: those bound before the dispatch began.
  void RunCommandLists(size_t bound, const Args&... args) {
    if (bound == 0) return;
    const auto host = commandHost.lock();
    if (!host) return;  // its context has gone
    for (size_t i = 0; i < bound; ++i) {
      auto list = commandLists[i];
      if (detail::HasCommands(*list))
        detail::RunCommands(host, std::move(list), {{KeyOf<Args>(), std::make_shared<Args>(args)}...});
    }
  }

  std::vector<Entry> listeners;
  std::vector<Entry> onceListeners;
  std::vector<Entry> added;  // during a dispatch, waiting for the outermost one to end
  std::vector<Entry> addedOnce;
  std::vector<std::shared_ptr<const detail::CommandList>> commandLists;
  std::weak_ptr<detail::CommandHost> commandHost;
  std::shared_ptr<Anchor> anchor;  // made by the first Connect
  ListenerToken nextToken = 1;
  int dispatching = 0;
  bool changed = false;  // entries removed or added since the lists were last tidied
};

}  // namespace di
