#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace core {

// A callable with identity, for the per-frame action lists: copies of one Action are equal, two
// Actions made separately are not, even from the same code, so StopAction removes exactly the
// entry that was registered. An empty Action does nothing when called.
class Action {
 public:
  Action() = default;
  template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, Action> && std::invocable<F&>)
  explicit Action(F&& function)
      : target(std::make_shared<const std::function<void()>>(std::forward<F>(function))) {}

  void operator()() const {
    if (target && *target) (*target)();
  }

  bool operator==(const Action&) const = default;

 private:
  std::shared_ptr<const std::function<void()>> target;
};

}  // namespace core
