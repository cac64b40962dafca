#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <curl/curl.h>

#include "engine/loop/thread_pool.h"
#include "sdk/http/curl_transfer.h"
#include "sdk/http/http_completions.h"
#include "sdk/http/make_http_client.h"

namespace sdk {
namespace {

constexpr int kSocketWaitMilliseconds = 100;  // also how soon an abandoned transfer is noticed

// HTTP over libcurl's multi interface, its transfers driven by one chain of jobs on the pool: each
// job moves every transfer on as far as it can without waiting, then waits on their sockets for
// at most 0.1 s, and queues the next job while transfers remain. A job that runs on the thread
// that made the client (a pool without threads runs its jobs on the main thread, between frames)
// never waits: the next frame's job goes on. So the main thread never waits on a transfer, a
// worker waits at most 0.1 s at a time, and the pool counts as busy while transfers are under way.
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
  void Post(HttpRequest request, HttpBody body, std::function<void(HttpResult)> done) override;

 private:
  class Transfers;
  void Start(HttpRequest request, std::optional<HttpBody> body, std::function<void(HttpResult)> done);
  static void Pump(std::shared_ptr<Transfers> transfers, engine::ThreadPool& pool);

  engine::ThreadPool& pool;
  std::shared_ptr<HttpCompletions> completions;
  std::shared_ptr<Transfers> transfers;  // shared with the pool's job
};

// The transfers of one client: those handed over by Get (any thread) and those curl runs (only
// ever touched by the one job of the chain running at a time).
class CurlHttpClient::Transfers {
 public:
  explicit Transfers(std::shared_ptr<HttpCompletions> completions)
      : completions(std::move(completions)), multi(curl_multi_init()), madeOn(std::this_thread::get_id()) {
    if (multi == nullptr) throw std::runtime_error("libcurl cannot make a transfer");
  }
  Transfers(const Transfers&) = delete;
  Transfers& operator=(const Transfers&) = delete;
  ~Transfers() {
    for (const auto& [handle, running] : underWay) curl_multi_remove_handle(multi, handle);
    curl_multi_cleanup(multi);
  }

  // Hands a transfer to the pump; true when no job of the chain is queued or running, so the
  // caller must start one.
  bool Add(HttpCompletions::Id id, std::unique_ptr<CurlTransfer> transfer) {
    const std::lock_guard lock(mutex);
    incoming.push_back({id, std::move(transfer)});
    curl_multi_wakeup(multi);
    return !std::exchange(pumping, true);
  }

  // The client is gone: the next job drops every transfer.
  void Close() {
    closed = true;
    curl_multi_wakeup(multi);
  }

  // One job's work; whether transfers remain (and the chain goes on).
  bool Step() {
    TakeIncoming();
    if (closed) {
      DropAll();
    } else {
      FinishAbandoned();
      int stillRunning = 0;
      curl_multi_perform(multi, &stillRunning);
      FinishEnded();
      if (!underWay.empty() && std::this_thread::get_id() != madeOn)
        curl_multi_poll(multi, nullptr, 0, kSocketWaitMilliseconds, nullptr);
    }
    const std::lock_guard lock(mutex);
    if (underWay.empty() && incoming.empty()) pumping = false;
    return pumping;
  }

 private:
  struct Running {
    HttpCompletions::Id id;
    std::unique_ptr<CurlTransfer> transfer;
  };

  void TakeIncoming() {
    std::vector<Running> taken;
    {
      const std::lock_guard lock(mutex);
      taken.swap(incoming);
    }
    for (auto& running : taken) {
      CURL* const handle = running.transfer->handle();
      if (curl_multi_add_handle(multi, handle) != CURLM_OK) {
        completions->Finish(running.id, HttpResult::Failure("libcurl cannot start the transfer"));
        continue;
      }
      underWay.emplace(handle, std::move(running));
    }
  }

  void FinishAbandoned() {
    for (auto it = underWay.begin(); it != underWay.end();) {
      if (!it->second.transfer->Abandoned()) {
        ++it;
        continue;
      }
      curl_multi_remove_handle(multi, it->first);
      completions->Finish(it->second.id, HttpResult::Failure("the transfer was abandoned"));
      it = underWay.erase(it);
    }
  }

  void FinishEnded() {
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      // The message does not outlive the handle's removal.
      CURL* const handle = message->easy_handle;
      const CURLcode code = message->data.result;
      const auto found = underWay.find(handle);
      if (found == underWay.end()) continue;
      curl_multi_remove_handle(multi, handle);
      completions->Finish(found->second.id, found->second.transfer->Result(code));
      underWay.erase(found);
    }
  }

  void DropAll() {
    for (const auto& [handle, running] : underWay) curl_multi_remove_handle(multi, handle);
    underWay.clear();
  }

  const std::shared_ptr<HttpCompletions> completions;
  CURLM* const multi;
  const std::thread::id madeOn;  // the main thread: jobs running there never wait on sockets
  std::atomic<bool> closed{false};

  std::mutex mutex;
  std::vector<Running> incoming;
  bool pumping = false;  // a job of the chain is queued or running

  std::unordered_map<CURL*, Running> underWay;  // the chain's own
};

CurlHttpClient::CurlHttpClient(engine::ThreadPool& pool, engine::MainThreadQueue& mainThread)
    : pool(pool), completions(std::make_shared<HttpCompletions>(mainThread)) {
  StartCurlOnce();
  transfers = std::make_shared<Transfers>(completions);
}

CurlHttpClient::~CurlHttpClient() {
  completions->Close();
  transfers->Close();
}

void CurlHttpClient::Get(HttpRequest request, std::function<void(HttpResult)> done) {
  CheckHttpRequest(request);
  Start(std::move(request), std::nullopt, std::move(done));
}

void CurlHttpClient::Post(HttpRequest request, HttpBody body, std::function<void(HttpResult)> done) {
  CheckHttpRequest(request);
  CheckHttpBody(body);
  Start(std::move(request), std::move(body), std::move(done));
}

void CurlHttpClient::Start(HttpRequest request, std::optional<HttpBody> body, std::function<void(HttpResult)> done) {
  const HttpCompletions::Id id = completions->Add(std::move(done));
  std::unique_ptr<CurlTransfer> transfer;
  try {
    transfer = std::make_unique<CurlTransfer>(std::move(request), std::move(body));
  } catch (const std::runtime_error& error) {
    completions->Finish(id, HttpResult::Failure(error.what()));
    return;
  }
  if (transfers->Add(id, std::move(transfer))) Pump(transfers, pool);
}

void CurlHttpClient::Pump(std::shared_ptr<Transfers> transfers, engine::ThreadPool& pool) {
  pool.Submit([transfers = std::move(transfers), &pool] {
    if (transfers->Step()) Pump(transfers, pool);
  });
}

}  // namespace

std::unique_ptr<HttpClient> MakeHttpClient(engine::ThreadPool& pool, engine::MainThreadQueue& mainThread) {
  return std::make_unique<CurlHttpClient>(pool, mainThread);
}

}  // namespace sdk
