#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/log/log.h"

namespace engine {

// Names one added listener, for removing it.
enum class ListenerId : std::uint64_t {};

// Callbacks called in the order they were added. A listener removed during a delivery is not
// called after its removal; one added during a delivery hears from the next delivery on. A
// listener that throws is logged and the others are still called: a quit must reach everyone.
template <class... Args>
class ListenerList {
 public:
  using Callback = std::function<void(Args...)>;

  ListenerId Add(Callback callback) {
    if (!callback) throw std::invalid_argument("ListenerList::Add expects a callable listener");
    const ListenerId id{nextId++};
    entries.push_back({id, std::make_shared<const Callback>(std::move(callback))});
    return id;
  }

  // False if the id names no current listener.
  bool Remove(ListenerId id) {
    return std::erase_if(entries, [id](const Entry& entry) { return entry.id == id; }) > 0;
  }

  void Deliver(const Args&... args) {
    // A snapshot keeps each callback alive and the iteration valid while listeners add or remove.
    const std::vector<Entry> snapshot = entries;
    for (const Entry& entry : snapshot) {
      if (!Contains(entry.id)) continue;
      try {
        (*entry.callback)(args...);
      } catch (...) {
        Log::Exception(std::current_exception());
      }
    }
  }

 private:
  struct Entry {
    ListenerId id;
    std::shared_ptr<const Callback> callback;
  };

  bool Contains(ListenerId id) const {
    return std::any_of(entries.begin(), entries.end(),
                       [id](const Entry& entry) { return entry.id == id; });
  }

  std::vector<Entry> entries;
  std::uint64_t nextId = 1;
};

}  // namespace engine
