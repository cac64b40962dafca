#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "async_fixture.h"
#include "engine/loop/routine.h"

namespace core {
namespace {

using testing_support::Events;

// The game's awaiters are for async methods; a routine waits with the engine's own instructions.
static_assert(!engine::RoutineAwaitable<Awaitable>);

// An async method on a component: a wait of the game's awaiter, then a use of the component.
class Waiting : public engine::Component {
 public:
  void Begin(float seconds, std::shared_ptr<int> held) {
    StartTask([this, seconds, held = std::move(held)] { return WaitThenNote(seconds, held); });
  }
  Events* events = nullptr;

 private:
  engine::Task<void> WaitThenNote(float seconds, [[maybe_unused]] std::shared_ptr<int> held) {
    co_await AsyncTools::GetAwaiter(seconds);
    events->push_back(gameObject().name());
  }
};

class TaskLifetimeTest : public testing_support::AsyncTest {
 protected:
  Waiting& Make(const std::string& name) {
    auto& waiting = world.Create(name).AddComponent<Waiting>();
    waiting.events = &events;
    return waiting;
  }
  Events events;
};

TEST_F(TaskLifetimeTest, DestroyingTheOwnerMidWaitFreesTheTaskAndItNeverResumes) {
  for (const float seconds : {0.0f, 0.5f}) {  // the next-frame queue; a real-time timer
    SCOPED_TRACE(seconds);
    events.clear();
    auto held = std::make_shared<int>();
    const std::weak_ptr<int> frame = held;
    Waiting& kept = Make("kept");
    Waiting& gone = Make("gone");
    kept.Begin(seconds, nullptr);
    gone.Begin(seconds, std::move(held));
    world.DestroyImmediate(gone.gameObject());
    EXPECT_TRUE(frame.expired());
    clock.Advance(1.0);
    Frame(2);
    EXPECT_EQ(events, Events{"kept"});
    world.DestroyImmediate(kept.gameObject());
  }
}

engine::Task<void> NextFrameThenMark(std::shared_ptr<int> held, bool& resumed) {
  co_await AsyncTools::GetAwaiter(0.0f);
  resumed = true;
  (void)held;
}

TEST_F(TaskLifetimeTest, ATaskInTheNextFrameQueueIsFreedWhenTheQueueGoes) {
  auto held = std::make_shared<int>();
  const std::weak_ptr<int> frame = held;
  bool resumed = false;
  NextFrameThenMark(std::move(held), resumed);
  EXPECT_FALSE(frame.expired());
  AsyncTools::Shutdown();  // takes the next-frame queue's helper with it
  EXPECT_TRUE(frame.expired());
  Frame(2);
  EXPECT_FALSE(resumed);
}

}  // namespace
}  // namespace core
