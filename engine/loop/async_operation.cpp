#include "engine/loop/async_operation.h"

#include <exception>

#include "engine/log/log.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void()> action) {
  if (done) {
    action();
    return;
  }
  completed.push_back(std::move(action));
}

void AsyncOperation::Complete() {
  if (done) return;
  done = true;
  auto actions = std::move(completed);
  // One failing handler must neither hold back the others nor reach the code completing the
  // operation, which would then redo the work (a scene load built twice).
  for (auto& action : actions) {
    try {
      action();
    } catch (...) {
      Log::Exception(std::current_exception());
    }
  }
}

}  // namespace engine
