// The web build's HTTP client: the browser's fetch (emscripten_fetch over XMLHttpRequest), which
// runs its transfers itself and calls back on the main thread from the page's event loop. The
// results still go through the main-thread queue, so they arrive at the same point of a frame as
// on the desktop and a callback that destroys the client runs outside the browser's handler.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/fetch.h>

#include "sdk/http/http_completions.h"
#include "sdk/http/make_http_client.h"

namespace sdk {
namespace {

constexpr double kLongestTimeoutSeconds = 24 * 60 * 60;
constexpr double kAbandonCheckMilliseconds = 100;

// emscripten_fetch_close leaves a request under way running in this emscripten (its request object
// would go on writing into the freed fetch): the request is aborted first. Abort fires its
// handlers at once and none after, so the fetch is then closed as a finished one.
EM_JS(void, AbortFetchRequest, (unsigned id), {
  var request = Fetch.xhrs[id - 1];
  if (request) request.abort();
});

bool IsHttpUrl(std::string_view url) {
  auto startsWith = [url](std::string_view scheme) {
    return url.size() >= scheme.size() &&
           std::equal(scheme.begin(), scheme.end(), url.begin(),
                      [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); });
  };
  return startsWith("http://") || startsWith("https://");
}

class FetchHttpClient : public HttpClient {
 public:
  explicit FetchHttpClient(engine::MainThreadQueue& mainThread)
      : completions(std::make_shared<HttpCompletions>(mainThread)) {}
  FetchHttpClient(const FetchHttpClient&) = delete;
  FetchHttpClient& operator=(const FetchHttpClient&) = delete;
  ~FetchHttpClient() override {
    completions->Close();
    StopAbandonChecks();
    while (!open.empty()) End(*open.begin()->second, {});
  }

  void Get(HttpRequest request, std::function<void(HttpResult)> done) override {
    CheckHttpRequest(request);
    Start(std::move(request), std::nullopt, std::move(done));
  }

  void Post(HttpRequest request, HttpBody body, std::function<void(HttpResult)> done) override {
    CheckHttpRequest(request);
    CheckHttpBody(body);
    Start(std::move(request), std::move(body), std::move(done));
  }

 private:
  struct Transfer {
    FetchHttpClient* client;
    HttpCompletions::Id id;
    HttpRequest request;
    std::optional<HttpBody> body;  // a POST's, read from here by the fetch
    emscripten_fetch_t* fetch;     // null until emscripten_fetch has returned it
    double startedAtMilliseconds;
    bool ending = false;  // closing its fetch, which may call back once more
  };

  void Start(HttpRequest request, std::optional<HttpBody> body, std::function<void(HttpResult)> done) {
    const HttpCompletions::Id id = completions->Add(std::move(done));
    if (!IsHttpUrl(request.url)) {
      completions->Finish(id, HttpResult::Failure("only http and https URLs are fetched: " + request.url));
      return;
    }
    auto transfer = std::make_unique<Transfer>(
        Transfer{this, id, std::move(request), std::move(body), nullptr, emscripten_get_now()});
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, transfer->body ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(
        std::clamp(transfer->request.timeoutSeconds, 0.001, kLongestTimeoutSeconds) * 1000);
    attr.withCredentials = EM_FALSE;
    attr.userData = transfer.get();
    attr.onsuccess = OnEnded;
    attr.onerror = OnEnded;
    attr.onprogress = OnProgress;
    // The fetch copies the headers as it starts; the body stays in the transfer all the same.
    const char* const headers[] = {"Content-Type", transfer->body ? transfer->body->contentType.c_str() : nullptr,
                                   nullptr};
    if (transfer->body) {
      attr.requestHeaders = headers;
      attr.requestData = transfer->body->bytes.data();
      attr.requestDataSize = transfer->body->bytes.size();
    }
    Transfer& started = *transfer;
    open.emplace(&started, std::move(transfer));
    // The fetch may call back before it returns (a URL it cannot even start with).
    emscripten_fetch_t* const fetch = emscripten_fetch(&attr, started.request.url.c_str());
    if (open.count(&started) != 0) started.fetch = fetch;
    StartAbandonChecks();
  }

  static Transfer& Of(emscripten_fetch_t* fetch) { return *static_cast<Transfer*>(fetch->userData); }

  // onsuccess (a 2xx answer) and onerror (any other answer, or none).
  static void OnEnded(emscripten_fetch_t* fetch) {
    Transfer& transfer = Of(fetch);
    if (transfer.ending) return;
    transfer.fetch = fetch;
    transfer.client->End(transfer, ResultOf(transfer, *fetch), false);
  }

  // The answer so far: one announced or grown over the limit is stopped there.
  static void OnProgress(emscripten_fetch_t* fetch) {
    Transfer& transfer = Of(fetch);
    if (transfer.ending) return;
    transfer.fetch = fetch;
    const auto limit = static_cast<std::uint64_t>(transfer.request.maxBodyBytes);
    if (fetch->totalBytes > limit || fetch->dataOffset + fetch->numBytes > limit)
      transfer.client->End(transfer, TooLarge(transfer), true);
  }

  static void CheckAbandoned(void* client) {
    auto& self = *static_cast<FetchHttpClient*>(client);
    for (auto it = self.open.begin(); it != self.open.end();) {
      Transfer& transfer = *(it++)->second;  // End erases it
      if (transfer.request.abandon && transfer.request.abandon->load())
        self.End(transfer, HttpResult::Failure("the transfer was abandoned"), true);
    }
    if (self.open.empty()) self.StopAbandonChecks();
  }

  static HttpResult TooLarge(const Transfer& transfer) {
    return HttpResult::Failure("the answer is larger than " + std::to_string(transfer.request.maxBodyBytes) + " bytes");
  }

  static HttpResult ResultOf(const Transfer& transfer, const emscripten_fetch_t& fetch) {
    // 0: no answer; 65535: closed by us, which never comes here.
    if (fetch.status == 0) {
      const double seconds = (emscripten_get_now() - transfer.startedAtMilliseconds) / 1000;
      return HttpResult::Failure(seconds >= transfer.request.timeoutSeconds
                         ? "timed out after " + std::to_string(transfer.request.timeoutSeconds) + " s"
                         : "no answer (the network failed, or the page may not read the answer)");
    }
    if (fetch.numBytes > transfer.request.maxBodyBytes) return TooLarge(transfer);
    HttpResult result;
    result.ok = true;
    result.status = fetch.status;
    if (fetch.data != nullptr) result.body.assign(fetch.data, static_cast<std::size_t>(fetch.numBytes));
    return result;
  }

  // Ends a transfer: its result goes to its callback, and its fetch is closed (`abort`: still
  // under way, so stopped first).
  void End(Transfer& transfer, HttpResult result, bool abort = true) {
    transfer.ending = true;
    completions->Finish(transfer.id, std::move(result));
    if (transfer.fetch != nullptr) {
      if (abort) AbortFetchRequest(transfer.fetch->id);
      emscripten_fetch_close(transfer.fetch);
    }
    open.erase(&transfer);
  }

  void StartAbandonChecks() {
    if (abandonChecks == 0 && !open.empty())
      abandonChecks = emscripten_set_interval(CheckAbandoned, kAbandonCheckMilliseconds, this);
  }
  void StopAbandonChecks() {
    if (abandonChecks != 0) emscripten_clear_interval(abandonChecks);
    abandonChecks = 0;
  }

  std::shared_ptr<HttpCompletions> completions;
  std::unordered_map<Transfer*, std::unique_ptr<Transfer>> open;
  long abandonChecks = 0;  // the interval timer while transfers are open
};

}  // namespace

std::unique_ptr<HttpClient> MakeHttpClient(engine::ThreadPool&, engine::MainThreadQueue& mainThread) {
  return std::make_unique<FetchHttpClient>(mainThread);
}

}  // namespace sdk
