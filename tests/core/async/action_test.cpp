/*
 * Checks that equality of Actions follows copying, not the callable they hold, and that empty ones
 * can be called.
 */
#include <functional>

#include <gtest/gtest.h>

#include "core/async/action.h"

namespace core {
namespace {

TEST(Action, CopiesAreEqualAndSeparatelyMadeActionsAreNot) {
  int calls = 0;
  const auto count = [&calls] { ++calls; };
  const Action original(count);
  const Action copy = original;
  const Action twin(count);

  EXPECT_EQ(copy, original);
  EXPECT_NE(twin, original);
  copy();
  twin();
  EXPECT_EQ(calls, 2);
}

TEST(Action, EmptyActionDoesNothingWhenCalled) {
  EXPECT_NO_THROW(Action{}());
  // Calling an empty std::function directly would throw std::bad_function_call.
  EXPECT_NO_THROW(Action(std::function<void()>{})());
}

}  // namespace
}  // namespace core
