#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/command.h"
#include "engine/loop/awaiters.h"
#include "engine/loop/main_thread_queue.h"

namespace di {
namespace {

// Waits for a drain, then uses itself: safe only because its task dies with it.
struct TraceAfterDrain : Command {
  TraceAfterDrain(engine::MainThreadQueue& queue, std::vector<std::string>& trace, std::string name)
      : queue(queue), trace(trace), name(std::move(name)) {}
  void Execute() override {
    StartTask([this] { return Wait(); });
  }
  engine::Task<void> Wait() {
    co_await engine::ResumeOn(queue);
    trace.push_back(name);
  }

  engine::MainThreadQueue& queue;
  std::vector<std::string>& trace;
  std::string name;
};

TEST(CommandTask, ATaskTheCommandStartedIsNeverResumedOnceTheCommandIsGone) {
  engine::MainThreadQueue queue;
  std::vector<std::string> trace;
  auto kept = std::make_shared<TraceAfterDrain>(queue, trace, "kept");
  auto dropped = std::make_shared<TraceAfterDrain>(queue, trace, "dropped");
  kept->Execute();
  dropped->Execute();
  dropped.reset();  // as a context going away lets go of its commands
  queue.Drain();
  EXPECT_EQ(trace, std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace di
