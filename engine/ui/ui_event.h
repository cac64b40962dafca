#pragma once

#include <memory>
#include <tuple>
#include <type_traits>

#include "engine/platform/listener_list.h"

namespace engine::ui {

// A control's event: a ListenerList that outlives its delivery even when a listener destroys the
// control on the spot (a click handler that closes its own window at once).
template <class... Args>
class UiEvent {
 public:
  ListenerList<Args...>& listeners() { return *list; }

  // Delivers copies of `args`: they are often the control's own state (a toggle's isOn, a
  // field's text), gone with the control when a listener destroys it.
  void Raise(const Args&... args) {
    const std::shared_ptr<ListenerList<Args...>> keep = list;
    const std::tuple<std::decay_t<Args>...> copies(args...);
    std::apply([&keep](const auto&... values) { keep->Deliver(values...); }, copies);
  }

 private:
  std::shared_ptr<ListenerList<Args...>> list = std::make_shared<ListenerList<Args...>>();
};

}  // namespace engine::ui
