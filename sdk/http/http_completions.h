#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "sdk/http/http_client.h"

namespace engine {
class MainThreadQueue;
}

namespace sdk {

// The callbacks of an HTTP client's requests, shared between the client and whatever finishes its
// transfers (a pool job, a browser callback): a result handed over on any thread is posted to the
// main thread, and there its callback runs once, unless the client has closed this first.
class HttpCompletions : public std::enable_shared_from_this<HttpCompletions> {
 public:
  using Id = std::uint64_t;

  explicit HttpCompletions(engine::MainThreadQueue& mainThread) : mainThread(&mainThread) {}

  // Keeps `done` until its transfer finishes; any thread.
  Id Add(std::function<void(HttpResult)> done);
  // Posts the call of `id`'s callback with `result` to the main thread; any thread. Nothing once closed.
  void Finish(Id id, HttpResult result);
  // The client is going: the callbacks not yet called are dropped (here, on the main thread) and
  // never called, and Finish does nothing from now on. Once Close has returned, nothing more is
  // posted to the main-thread queue.
  void Close();

 private:
  std::function<void(HttpResult)> Take(Id id);

  std::mutex mutex;
  engine::MainThreadQueue* mainThread;  // null once closed
  std::unordered_map<Id, std::function<void(HttpResult)>> waiting;
  Id nextId = 1;
};

}  // namespace sdk
