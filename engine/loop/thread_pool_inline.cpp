#include <stdexcept>

#include "engine/loop/thread_pool.h"

// The pool of a build without threads: its work waits for the main thread.
namespace engine {

ThreadPool::ThreadPool(int threads) {
  if (threads < 1) throw std::invalid_argument("ThreadPool needs at least one thread");
}

ThreadPool::~ThreadPool() { work.RunAll(); }

void ThreadPool::Submit(std::function<void()> job) { work.Submit(std::move(job)); }

bool ThreadPool::IsWorkerThread() const { return work.IsRunningHere(); }

void ThreadPool::WaitIdle() {
  if (IsWorkerThread()) throw std::logic_error("ThreadPool::WaitIdle called from one of its own workers");
  work.RunAll();
}

bool ThreadPool::IsBusy() const { return work.IsBusy(); }

void ThreadPool::RunPending() { work.RunPending(); }

bool ThreadPool::HasPending() const { return work.HasWork(); }

}  // namespace engine
