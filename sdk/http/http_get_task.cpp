#include "sdk/http/http_get_task.h"

#include <memory>
#include <optional>
#include <utility>

#include "engine/loop/continuation.h"
#include "engine/loop/coroutine.h"

namespace sdk {
namespace {

struct GetAwaiter {
  HttpClient& client;
  HttpRequest request;
  // The callback writes here rather than into the awaiter, whose frame may be gone by then.
  std::shared_ptr<std::optional<HttpResult>> result = std::make_shared<std::optional<HttpResult>>();

  bool await_ready() const noexcept { return false; }
  template <class Promise>
  void await_suspend(engine::coro::coroutine_handle<Promise> awaiting) {
    client.Get(std::move(request), [result = result, resume = engine::Continuation::Of(awaiting)](HttpResult answer) {
      *result = std::move(answer);
      resume();
    });
  }
  HttpResult await_resume() { return std::move(**result); }
};

}  // namespace

engine::Task<HttpResult> GetAsync(HttpClient& client, HttpRequest request) {
  // Checked before suspending: a Get that threw from there would drop the only way back here.
  CheckHttpRequest(request);
  GetAwaiter get{client, std::move(request)};  // named: g++ 12 destroys temporaries in a co_await twice
  co_return co_await get;
}

}  // namespace sdk
