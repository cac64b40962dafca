#pragma once

#include <memory>

#include "engine/platform/listener_list.h"

namespace engine::ui {

// A control's event: a ListenerList that outlives its delivery even when a listener destroys the
// control on the spot (a click handler that closes its own window at once).
template <class... Args>
class UiEvent {
 public:
  ListenerList<Args...>& listeners() { return *list; }

  void Raise(const Args&... args) {
    const std::shared_ptr<ListenerList<Args...>> keep = list;
    keep->Deliver(args...);
  }

 private:
  std::shared_ptr<ListenerList<Args...>> list = std::make_shared<ListenerList<Args...>>();
};

}  // namespace engine::ui
