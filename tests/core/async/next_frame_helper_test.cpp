/*
 * Checks the queue behind NextFrameHelper: jobs run in order in the next frame, a job queued by a
 * running job waits one frame more, and a failing job does not hold up the rest. The queue also
 * has to survive a scene change and to accept jobs before the tools are initialised.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "async_fixture.h"
#include "core/async/next_frame_helper.h"
#include "engine/scene/scene_manager.h"

namespace core {
namespace {

using testing_support::Events;

class NextFrameHelperTest : public testing_support::AsyncTest {
 protected:
  // Queues a job noting its label and the frame it runs in.
  void Queue(const std::string& label) {
    // The frame number is read when the job runs, not when it is queued.
    NextFrameHelper::Enqueue([this, label] { events.push_back(label + "@" + std::to_string(FrameCount())); });
  }

  Events events;
};

TEST_F(NextFrameHelperTest, JobsQueuedInOneFrameRunInTheNextInTheirOrder) {
  Frame(2);
  FrameDoing([this] {
    Queue("first");
    Queue("second");
  });
  EXPECT_TRUE(events.empty());

  Frame();
  // Frames 0 and 1 ran first and the jobs were queued inside frame 2, so they run in 3.
  EXPECT_EQ(events, (Events{"first@3", "second@3"}));
}

TEST_F(NextFrameHelperTest, JobQueuedBetweenFramesRunsInTheNextFrame) {
  Queue("before the first frame");
  Frame(2);
  Queue("after two frames");
  Frame();
  EXPECT_EQ(events, (Events{"before the first frame@0", "after two frames@2"}));
}

TEST_F(NextFrameHelperTest, JobQueuedWhileTheQueueRunsWaitsForTheFrameAfter) {
  NextFrameHelper::Enqueue([this] {
    Queue("inner");
    events.push_back("outer@" + std::to_string(FrameCount()));
  });
  Frame();
  // The inner job was queued before this event was noted, yet it is missing: the pass does not
  // take up jobs added while it runs.
  EXPECT_EQ(events, Events{"outer@0"});
  Frame();
  EXPECT_EQ(events, (Events{"outer@0", "inner@1"}));
}

TEST_F(NextFrameHelperTest, FailingJobIsLoggedAndTheOthersStillRun) {
  NextFrameHelper::Enqueue([] { throw std::runtime_error("flat tyre"); });
  Queue("after");
  Frame();
  EXPECT_EQ(log->Texts(engine::LogLevel::Exception), std::vector<std::string>{"flat tyre"});
  EXPECT_EQ(events, Events{"after@0"});
}

TEST_F(NextFrameHelperTest, KeepsRunningAfterTheSceneIsReplaced) {
  world.scenes().RegisterScene("Game", [](engine::Scene&, engine::World&) {});
  const auto load = world.scenes().LoadSceneAsync("Game", engine::LoadSceneMode::Single);
  while (!load->isDone()) Frame();
  // The scene the test started in must really be gone, or the job below would prove nothing about
  // surviving it.
  ASSERT_EQ(world.scenes().GetSceneByName("Test"), nullptr);

  Queue("after the load");
  Frame();
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(NextFrameHelperTest, JobQueuedBeforeInitialisationRunsInTheFirstFrameAfterIt) {
  AsyncTools::Shutdown();
  Queue("early");
  Frame();
  EXPECT_TRUE(events.empty());

  AsyncTools::Initialize(world, pool);
  Frame();
  // Frame 0 passed with the tools shut down and left the job in the queue; frame 1 is the first
  // that can run it.
  EXPECT_EQ(events, Events{"early@1"});
}

}  // namespace
}  // namespace core
