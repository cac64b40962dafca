#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace sdk {

// One GET. A default request takes at most 30 s in all and at most 4 MiB of body.
struct HttpRequest {
  std::string url;                          // http:// or https:// only
  double timeoutSeconds = 30;               // the whole transfer, connection included; > 0
  std::size_t maxBodyBytes = 4 * 1024 * 1024;  // a longer answer is a failure, not cut short
  // When set and it turns true, the transfer ends soon (within about 0.1 s) with a failed result.
  std::shared_ptr<const std::atomic<bool>> abandon{};  // braces: a default, so an initializer may leave it out
};

// Throws std::invalid_argument for a request no back end takes: a time-out that is not a positive
// number of seconds.
inline void CheckHttpRequest(const HttpRequest& request) {
  if (!(request.timeoutSeconds > 0))
    throw std::invalid_argument("An HTTP request's time-out must be a positive number of seconds");
}

// How a GET ended. `ok`: an answer came in full, whatever its `status` (a 404 is an answer);
// otherwise `status` is 0 and `error` says why nothing came (no connection, time-out, too many
// redirects, a body over the limit, a connection closed mid-body, abandoned).
struct HttpResult {
  bool ok = false;
  long status = 0;
  std::string body{};  // braces: defaults, so an initializer may leave them out
  std::string error{};

  static HttpResult Failure(std::string why) {
    HttpResult result;
    result.error = std::move(why);
    return result;
  }
};

// Asynchronous HTTP(S) GET. The back end is the build's (MakeHttpClient): libcurl on the
// desktop, the browser's fetch in a web build. Each request follows redirects (a few, within
// http and https), sends no credentials and verifies certificates.
//
// `done` runs exactly once, on the main thread, at a drain of the main-thread queue the client
// was made with, and never once the client is gone: destroying the client abandons the transfers
// under way and drops their callbacks uncalled. A callback may destroy the client.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Any thread. Throws std::invalid_argument as CheckHttpRequest does.
  virtual void Get(HttpRequest request, std::function<void(HttpResult)> done) = 0;
};

}  // namespace sdk
