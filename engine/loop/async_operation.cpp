#include "engine/loop/async_operation.h"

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
  for (auto& action : actions) action();
}

}  // namespace engine
