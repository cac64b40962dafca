#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Work the engine finishes on a later frame (a scene load, say). Main thread only.
class AsyncOperation {
 public:
  bool isDone() const { return done; }
  float progress() const { return done ? 1.0f : progressValue; }  // 0..1

  // Runs `action` when the operation completes, or at once (in this call) if it already has.
  void OnCompleted(std::function<void()> action);

  void SetProgress(float value) { progressValue = value; }
  // Marks it done and runs the handlers in the order added; one that throws is logged and the
  // others still run. Completing twice does nothing.
  void Complete();

 private:
  bool done = false;
  float progressValue = 0;
  std::vector<std::function<void()>> completed;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
