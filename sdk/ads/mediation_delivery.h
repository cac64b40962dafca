#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "sdk/ads/mediation_client.h"

namespace engine {
class ThreadPool;
}

namespace sdk {

// Tells the listeners of a mediation client what happened, on a worker of the pool, one call
// after another in the order posted (as a real client's callback thread does), never under a
// lock of the client's. Listeners are held weakly: one that is gone is skipped, one that throws
// is logged and the others are still told. Once closed, nothing more is told, calls already
// posted included. Thread-safe; the pool must outlive every Post.
class MediationDelivery {
 public:
  using Call = std::function<void(MediationListener&)>;

  static std::shared_ptr<MediationDelivery> Make(engine::ThreadPool& pool);

  void AddListener(std::weak_ptr<MediationListener> listener);
  void Post(Call call);
  // Drops what is still queued; after it, Post does nothing.
  void Close();
  // Waits until every call posted so far has been told, at most `maxWallSeconds`; whether it
  // was. Not on a worker of the pool, whose calls it would wait for.
  bool WaitUntilTold(double maxWallSeconds);

 private:
  explicit MediationDelivery(engine::ThreadPool& pool) : pool(pool) {}
  // Runs on a worker until the queue is empty; a single one runs at a time.
  static void Drain(const std::weak_ptr<MediationDelivery>& weak);
  std::vector<std::shared_ptr<MediationListener>> LiveListeners();

  engine::ThreadPool& pool;
  std::weak_ptr<MediationDelivery> self;
  std::mutex mutex;
  std::vector<std::weak_ptr<MediationListener>> listeners;
  std::deque<Call> queue;
  std::condition_variable told;  // notified when the drain finds the queue empty
  bool draining = false;
  bool closed = false;
};

}  // namespace sdk
