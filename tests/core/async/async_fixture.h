#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/async/async_tools.h"
#include "engine/log/capture.h"
#include "engine/loop/clock.h"
#include "engine/loop/thread_pool.h"
#include "engine/scene/world.h"

namespace core::testing_support {

using Events = std::vector<std::string>;

// Runs the work it is given in its next Update, once: a way to act inside a frame.
class FrameHook : public engine::Component {
 public:
  void Update() override {
    if (auto run = std::exchange(work, nullptr)) run();
  }
  std::function<void()> work;
};

// A world on a manual clock with one loaded scene and AsyncTools initialised on it, as the
// application does after its first scene. Frame() runs one 1/60 s frame.
class AsyncTest : public ::testing::Test {
 protected:
  AsyncTest() {
    world.scenes().CreateScene("Test");
    AsyncTools::Initialize(world, pool);
    hook = &world.Create("hook").AddComponent<FrameHook>();
  }
  ~AsyncTest() override { AsyncTools::Shutdown(); }

  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) world.loop().Tick();
  }
  int FrameCount() const { return world.time().frameCount(); }

  // Runs one frame with `work` done during its Update stage.
  void FrameDoing(std::function<void()> work) {
    hook->work = std::move(work);
    Frame();
  }

  // Runs `work` on the pool's one thread and waits for it, so all work submitted before has run.
  template <class F>
  std::invoke_result_t<F> OnPool(F work) {
    auto job = std::make_shared<std::packaged_task<std::invoke_result_t<F>()>>(std::move(work));
    auto result = job->get_future();
    pool.Submit([job] { (*job)(); });
    return result.get();
  }

  // Runs `work` on a new thread that has no synchronization context, and waits for it.
  template <class F>
  static std::invoke_result_t<F> OnBareThread(F work) {
    std::packaged_task<std::invoke_result_t<F>()> job(std::move(work));
    auto result = job.get_future();
    std::thread(std::move(job)).join();
    return result.get();
  }

  engine::ScopedLogCapture log;
  engine::ManualClock clock;
  engine::World world{clock};
  engine::ThreadPool pool{1};  // declared last: its leftover work runs while the world lives
  FrameHook* hook = nullptr;
};

}  // namespace core::testing_support
