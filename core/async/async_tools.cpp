/*
 * Hands out the awaiters that decide where and when a coroutine goes on, using one process-wide
 * record of the main thread and its world. Initialize fills that record, and it is emptied by
 * Shutdown or by the anchor component when the hidden object is destroyed. The thread-switching
 * and delay makers reach it through Initialized, which throws while it is empty; the context,
 * operation and task-list overloads work without it.
 */
#include "core/async/async_tools.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "core/async/async_operation_awaiter.h"
#include "core/async/delay_awaiter.h"
#include "core/async/managed_thread_id.h"
#include "core/async/next_frame_awaiter.h"
#include "core/async/next_frame_helper.h"
#include "core/async/synchronization_context_awaiter.h"
#include "core/async/thread_pool_context_awaiter.h"
#include "engine/log/log.h"
#include "engine/loop/awaiters.h"
#include "engine/loop/main_thread_queue.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace core {
namespace {

// What Initialize recorded about the main thread and its world. Written only by Initialize and
// Shutdown (and the anchor below), read from any thread in between.
struct MainLoop {
  int threadId = 0;
  engine::MainThreadQueue* context = nullptr;
  engine::Clock* clock = nullptr;
  const engine::Time* time = nullptr;
  const engine::Component* anchor = nullptr;
  std::shared_ptr<Awaiter> mainThreadAwaiter;
  std::shared_ptr<Awaiter> threadPoolAwaiter;
  std::shared_ptr<Awaiter> nextFrameAwaiter;
};

MainLoop mainLoop;

// Rides on the next-frame helper's hidden object, which goes away with its world: then the
// world's queue, clock and time are forgotten instead of left dangling.
class WorldAnchor final : public engine::Component {
 public:
  ~WorldAnchor() override {
    // An anchor that is not the recorded one leaves the record alone, so it cannot wipe what a
    // newer Initialize stored.
    if (mainLoop.anchor == this) mainLoop = {};
  }
};

const MainLoop& Initialized() {
  if (!mainLoop.anchor) throw std::logic_error("AsyncTools is used before AsyncTools::Initialize");
  return mainLoop;
}

}  // namespace

void AsyncTools::Initialize(engine::World& world, engine::ThreadPool& pool) {
  // The old helper and its anchor must go before the new record is written, while the anchor still
  // matches the old one.
  Shutdown();
  engine::MainThreadQueue& context = world.loop().mainThreadQueue();
  engine::GameObject& hidden = NextFrameHelper::CreateIn(world);
  // The whole value is built before it is assigned, so if making an awaiter throws, the record
  // stays empty.
  mainLoop = MainLoop{
      .threadId = ManagedThreadId(),
      .context = &context,
      .clock = &world.loop().clock(),
      .time = &world.time(),
      .anchor = &hidden.AddComponent<WorldAnchor>(),
      .mainThreadAwaiter = std::make_shared<SynchronizationContextAwaiter>(&context),
      .threadPoolAwaiter = std::make_shared<ThreadPoolContextAwaiter>(pool),
      .nextFrameAwaiter = std::make_shared<NextFrameAwaiter>(),
  };
}

void AsyncTools::Shutdown() {
  NextFrameHelper::DestroyCurrent();  // takes the anchor with it
  mainLoop = {};
}

int AsyncTools::MainThreadId() { return mainLoop.threadId; }

engine::MainThreadQueue* AsyncTools::MainThreadContext() { return mainLoop.context; }

// Ids start at 1, so before Initialize, when the recorded id is 0, this is false on every thread.
bool AsyncTools::IsMainThread() { return ManagedThreadId() == mainLoop.threadId; }

Awaitable AsyncTools::ToMainThread() { return Awaitable(Initialized().mainThreadAwaiter); }

Awaitable AsyncTools::ToThreadPool() { return Awaitable(Initialized().threadPoolAwaiter); }

Awaitable AsyncTools::GetAwaiter(float seconds) {
  const MainLoop& loop = Initialized();
  // With 0 seconds, a thread that has a context waits for the next frame; one without gets a
  // DelayAwaiter that is already complete and goes on without suspending.
  if (seconds <= 0 && engine::MainThreadQueue::Current()) return Awaitable(loop.nextFrameAwaiter);
  return Awaitable(std::make_shared<DelayAwaiter>(*loop.clock, seconds));
}

// The cast selects the float overload; without it this would call itself endlessly.
Awaitable AsyncTools::GetAwaiter(int seconds) { return GetAwaiter(static_cast<float>(seconds)); }

Awaitable AsyncTools::GetAwaiter(engine::MainThreadQueue* context) {
  return Awaitable(std::make_shared<SynchronizationContextAwaiter>(context));
}

Awaitable AsyncTools::GetAwaiter(engine::AsyncOperationPtr asyncOp) {
  return Awaitable(std::make_shared<AsyncOperationAwaiter>(std::move(asyncOp)));
}

engine::Task<void> AsyncTools::GetAwaiter(std::vector<engine::Task<void>> tasks) {
  return engine::WhenAll(std::move(tasks));
}

void AsyncTools::WhereAmI(std::string_view text) {
  // True only once the record is filled, so the time pointer is set here.
  if (IsMainThread())
    engine::Log::Info("{0}: main thread, frame: {1}", text, mainLoop.time->frameCount());
  else
    engine::Log::Info("{0}: background thread, id: {1}", text, ManagedThreadId());
}

}  // namespace core
