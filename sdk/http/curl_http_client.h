#pragma once

#include <functional>
#include <memory>

#include "sdk/http/http_client.h"

namespace engine {
class MainThreadQueue;
class ThreadPool;
}  // namespace engine

namespace sdk {

class HttpCompletions;

// HTTP over libcurl's multi interface, its transfers driven by one chain of jobs on the pool: each
// job moves every transfer on as far as it can without waiting, then waits on their sockets for
// at most 0.1 s, and queues the next job while transfers remain. A job that runs on the thread
// that made the client (a pool without threads runs its jobs on the main thread, between frames)
// never waits: the next frame's job goes on. So neither a threaded pool nor the main thread ever
// blocks on a transfer beyond that short socket wait, and the pool counts as busy while
// transfers are under way.
class CurlHttpClient : public HttpClient {
 public:
  // Made on the main thread; `pool` and `mainThread` must outlive it. Throws std::runtime_error
  // when libcurl cannot start.
  CurlHttpClient(engine::ThreadPool& pool, engine::MainThreadQueue& mainThread);
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;
  // Abandons the transfers under way (the pool's next job drops them) and their callbacks.
  ~CurlHttpClient() override;

  void Get(HttpRequest request, std::function<void(HttpResult)> done) override;

 private:
  class Transfers;
  static void Pump(std::shared_ptr<Transfers> transfers, engine::ThreadPool& pool);

  engine::ThreadPool& pool;
  std::shared_ptr<HttpCompletions> completions;
  std::shared_ptr<Transfers> transfers;  // shared with the pool's job
};

}  // namespace sdk
