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
// called after its removal; one added during a delivery hears from the next delivery on (a
// delivery started from inside a listener is a next one). A listener that throws is logged and
// the others are still called: a quit must reach everyone. Delivering allocates nothing: a
// listener removed while a delivery runs is only marked, and its callback (which may be the one
// running) is destroyed once the outermost delivery is over. The list must outlive its deliveries.
template <class... Args>
class ListenerList {
 public:
  using Callback = std::function<void(Args...)>;

  ListenerId Add(Callback callback) {
    if (!callback) throw std::invalid_argument("ListenerList::Add expects a callable listener");
    const ListenerId id{nextId++};
    entries.push_back({id, std::make_unique<Callback>(std::move(callback))});
    return id;
  }

  // False if the id names no current listener.
  bool Remove(ListenerId id) {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [id](const Entry& entry) { return entry.id == id; });
    if (id == kRemoved || found == entries.end()) return false;
    if (delivering > 0) {
      found->id = kRemoved;
      removedDuringDelivery = true;
    } else {
      entries.erase(found);
    }
    return true;
  }

  void Deliver(const Args&... args) {
    const Delivery delivery(*this);
    // Listeners added from here on sit past `count`. Each callback lives on the heap, so adding
    // listeners during its call moves only the pointer to it.
    for (size_t i = 0, count = entries.size(); i < count; ++i) {
      if (entries[i].id == kRemoved) continue;
      const Callback& callback = *entries[i].callback;
      try {
        callback(args...);
      } catch (...) {
        Log::Exception(std::current_exception());
      }
    }
  }

 private:
  static constexpr ListenerId kRemoved{0};

  struct Entry {
    ListenerId id;  // kRemoved once removed during a delivery
    std::unique_ptr<const Callback> callback;
  };

  // Counts the deliveries under way; the last to end drops the listeners removed meanwhile.
  class Delivery {
   public:
    explicit Delivery(ListenerList& list) : list(list) { ++list.delivering; }
    ~Delivery() {
      if (--list.delivering > 0 || !list.removedDuringDelivery) return;
      list.removedDuringDelivery = false;
      std::erase_if(list.entries, [](const Entry& entry) { return entry.id == kRemoved; });
    }
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

   private:
    ListenerList& list;
  };

  std::vector<Entry> entries;
  std::uint64_t nextId = 1;
  int delivering = 0;
  bool removedDuringDelivery = false;
};

}  // namespace engine
