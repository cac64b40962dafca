/*
 * Turns an action into a one-wait coroutine; taken by value, the action lives in the coroutine's
 * frame after the caller returns.
 */
#include "core/async/execute_in_next_frame.h"

#include <utility>

namespace core {
namespace {

engine::Routine CallNextFrame(std::function<void()> action) {
  co_await engine::NextFrame();
  if (action) action();
}

}  // namespace

engine::RoutineHandle ExecuteInNextFrame(engine::Component& owner, std::function<void()> action) {
  return owner.StartCoroutine(CallNextFrame(std::move(action)));
}

}  // namespace core
