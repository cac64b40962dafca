#pragma once

#include <string_view>
#include <vector>

#include "core/async/awaiter.h"
#include "engine/loop/async_operation.h"
#include "engine/loop/task.h"

namespace engine {
class MainThreadQueue;
class ThreadPool;
class World;
}  // namespace engine

namespace core {

// Where and when the game's asynchronous methods (engine::Task) go on:
//   co_await AsyncTools::GetAwaiter(0.5f);    // half a second of real time, back on this thread
//   co_await AsyncTools::ToThreadPool();      // off the main thread
//   co_await AsyncTools::ToMainThread();      // back at the main thread's next drain
class AsyncTools {
 public:
  AsyncTools() = delete;

  // Called once on the main thread when the application starts, right after its first scene has
  // loaded: records this thread, the world's main-thread queue, clock and frame count, makes the
  // shared awaiters and the next-frame queue's hidden object. Called again, it replaces all of
  // that. What it recorded is forgotten when the world goes away or at Shutdown, after which the
  // awaiter makers throw std::logic_error. `pool` must outlive it. Neither call may overlap
  // another thread's use of AsyncTools.
  static void Initialize(engine::World& world, engine::ThreadPool& pool);
  static void Shutdown();

  static int MainThreadId();                         // 0 when not initialised
  static engine::MainThreadQueue* MainThreadContext();  // nullptr when not initialised
  // Whether the calling thread's managed id is MainThreadId().
  static bool IsMainThread();

  // The shared awaiter going on at the main thread's next drain; at once on the main thread.
  static Awaitable ToMainThread();
  // The shared awaiter moving to the thread pool from the main thread; at once elsewhere.
  static Awaitable ToThreadPool();

  // seconds <= 0 on a thread with a synchronization context (the main thread): the next frame,
  // never this one. Otherwise a DelayAwaiter of real time, back on the calling thread's context.
  static Awaitable GetAwaiter(float seconds);
  static Awaitable GetAwaiter(int seconds);
  static Awaitable GetAwaiter(engine::MainThreadQueue* context);
  static Awaitable GetAwaiter(engine::AsyncOperationPtr asyncOp);
  // Finishes when every task has; rethrows the first failure in the vector's order.
  static engine::Task<void> GetAwaiter(std::vector<engine::Task<void>> tasks);

  // Logs, at information level, "<text>: main thread, frame: <frame count>" on the main thread,
  // else "<text>: background thread, id: <managed thread id>".
  static void WhereAmI(std::string_view text);
};

}  // namespace core
