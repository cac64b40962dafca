/*
 * Checks that completing an AsyncOperation runs its handlers in the order they were added, and
 * that an exception from one goes to the log instead of to the caller of Complete.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "engine/loop/async_operation.h"

namespace engine {
namespace {

TEST(AsyncOperation, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
  ScopedLogCapture capture;
  AsyncOperation operation;
  std::vector<std::string> ran;
  operation.OnCompleted([&] { ran.push_back("first"); });
  operation.OnCompleted([] { throw std::runtime_error("handler failed"); });
  operation.OnCompleted([&] {
    // Recorded before the nested OnCompleted, which runs its handler within the call, so "third"
    // comes first.
    ran.push_back("third");
    operation.OnCompleted([&] { ran.push_back("added while completing"); });  // done: at once
  });

  EXPECT_NO_THROW(operation.Complete());
  EXPECT_TRUE(operation.isDone());
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "third", "added while completing"}));
  EXPECT_EQ(capture->Texts(LogLevel::Exception), std::vector<std::string>{"handler failed"});

  operation.Complete();  // a second completion runs nothing again
  EXPECT_EQ(ran.size(), 3u);
}

}  // namespace
}  // namespace engine
