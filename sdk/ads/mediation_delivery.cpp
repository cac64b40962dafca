/*
 * Queues calls and has one pool task at a time tell them to the listeners. Post submits a drain
 * when none is under way; the drain pops a call, tells it to a snapshot of the live listeners with
 * the mutex released, and returns for the next. The `draining` flag, changed under the mutex,
 * keeps the calls in order.
 */
#include "sdk/ads/mediation_delivery.h"

#include <chrono>
#include <exception>
#include <utility>

#include "engine/log/log.h"
#include "engine/loop/thread_pool.h"

namespace sdk {

std::shared_ptr<MediationDelivery> MediationDelivery::Make(engine::ThreadPool& pool) {
  // The private constructor rules out make_shared. `self` must be set before the first Post, which
  // hands it to the pool.
  std::shared_ptr<MediationDelivery> made(new MediationDelivery(pool));
  made->self = made;
  return made;
}

void MediationDelivery::AddListener(std::weak_ptr<MediationListener> listener) {
  const std::lock_guard lock(mutex);
  // Forget the listeners already gone, so adding again and again stays bounded by the live ones.
  std::erase_if(listeners, [](const auto& held) { return held.expired(); });
  listeners.push_back(std::move(listener));
}

void MediationDelivery::Post(Call call) {
  {
    const std::lock_guard lock(mutex);
    if (closed) return;
    queue.push_back(std::move(call));
    // The drain under way will take this call too: it clears the flag under this same mutex, after
    // finding the queue empty.
    if (draining) return;
    draining = true;
  }
  pool.Submit([weak = self] { Drain(weak); });
}

void MediationDelivery::Close() {
  // Declared before the lock and so destroyed after it: the dropped calls release their captures
  // once the mutex is free.
  std::deque<Call> dropped;
  const std::lock_guard lock(mutex);
  closed = true;
  dropped.swap(queue);
  told.notify_all();
}

bool MediationDelivery::WaitUntilTold(double maxWallSeconds) {
  std::unique_lock lock(mutex);
  // An empty queue is not enough, since the last popped call may still be being told; `draining`
  // covers that.
  return told.wait_for(lock, std::chrono::duration<double>(maxWallSeconds),
                       [this] { return closed || (queue.empty() && !draining); });
}

// The strong references keep the listeners alive through the call, and working on a copy lets one
// of them call AddListener without deadlock.
std::vector<std::shared_ptr<MediationListener>> MediationDelivery::LiveListeners() {
  std::vector<std::shared_ptr<MediationListener>> live;
  const std::lock_guard lock(mutex);
  for (const auto& held : listeners)
    if (auto listener = held.lock()) live.push_back(std::move(listener));
  return live;
}

void MediationDelivery::Drain(const std::weak_ptr<MediationDelivery>& weak) {
  const auto delivery = weak.lock();
  if (!delivery) return;
  for (;;) {
    Call call;
    {
      const std::lock_guard lock(delivery->mutex);
      // Close is noticed between calls; one already popped still reaches the rest of its
      // listeners.
      if (delivery->closed || delivery->queue.empty()) {
        delivery->draining = false;
        delivery->told.notify_all();
        return;
      }
      call = std::move(delivery->queue.front());
      delivery->queue.pop_front();
    }
    for (const auto& listener : delivery->LiveListeners()) {
      try {
        call(*listener);
      } catch (const std::exception& error) {
        engine::Log::Error("An ad mediation listener failed: {0}", error.what());
      } catch (...) {
        engine::Log::Error("An ad mediation listener failed");
      }
    }
  }
}

}  // namespace sdk
