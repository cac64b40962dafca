#pragma once

#include <functional>
#include <utility>

#include "engine/platform/listener_list.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace core {

// A listener on a control's event (a button's click, a toggle's change) held by the component
// that listens: it is removed when the holder goes, and left alone when the control went first.
// Callbacks should reach their component through an engine::Ref, as the holder may be destroyed
// during the delivery that calls them.
template <class... Args>
class ScopedListener {
 public:
  ScopedListener() = default;
  ScopedListener(engine::Component& control, engine::ListenerList<Args...>& list,
                 std::function<void(Args...)> callback)
      : control(control), list(&list), id(list.Add(std::move(callback))) {}
  ScopedListener(const ScopedListener&) = delete;
  ScopedListener& operator=(const ScopedListener&) = delete;
  ScopedListener(ScopedListener&& other) noexcept
      : control(std::move(other.control)), list(std::exchange(other.list, nullptr)), id(other.id) {}
  ScopedListener& operator=(ScopedListener&& other) noexcept {
    if (this != &other) {
      Remove();
      control = std::move(other.control);
      list = std::exchange(other.list, nullptr);
      id = other.id;
    }
    return *this;
  }
  ~ScopedListener() { Remove(); }

  void Remove() {
    if (list && control) list->Remove(id);
    list = nullptr;
    control.Reset();
  }

 private:
  engine::Ref<engine::Component> control;  // the list lives as long as its control
  engine::ListenerList<Args...>* list = nullptr;
  engine::ListenerId id{};
};

}  // namespace core
