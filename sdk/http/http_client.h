#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace sdk {

// One request. A default request takes at most 30 s in all and at most 4 MiB of answer body.
struct HttpRequest {
  std::string url;                          // http:// or https:// only
  double timeoutSeconds = 30;               // the whole transfer, connection included; > 0
  std::size_t maxBodyBytes = 4 * 1024 * 1024;  // a longer answer is a failure, not cut short
  // When set and it turns true, the transfer ends soon (within about 0.1 s) with a failed result.
  std::shared_ptr<const std::atomic<bool>> abandon{};  // braces: a default, so an initializer may leave it out
};

// What a POST sends: `bytes` as the body, announced with `contentType` ("application/json").
struct HttpBody {
  std::string contentType;
  std::string bytes{};
};

// Throws std::invalid_argument for a request no back end takes: a time-out that is not a positive
// number of seconds.
inline void CheckHttpRequest(const HttpRequest& request) {
  if (!(request.timeoutSeconds > 0))
    throw std::invalid_argument("An HTTP request's time-out must be a positive number of seconds");
}

// Throws std::invalid_argument for a body no back end sends: a content type that is empty or
// holds a control character (it would end the header and start another).
inline void CheckHttpBody(const HttpBody& body) {
  if (body.contentType.empty()) throw std::invalid_argument("An HTTP body needs a content type");
  for (const char c : body.contentType)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      throw std::invalid_argument("An HTTP content type may not hold control characters");
}

// How a request ended. `ok`: an answer came in full, whatever its `status` (a 404 is an answer);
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

// Asynchronous HTTP(S) GET and POST. The back end is the build's (MakeHttpClient): libcurl on the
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
  // Sends `body`. As in browsers, a 301, 302 or 303 redirect is followed with a GET, a 307 or 308
  // with the same POST. Any thread. Throws std::invalid_argument as CheckHttpRequest and
  // CheckHttpBody do.
  virtual void Post(HttpRequest request, HttpBody body, std::function<void(HttpResult)> done) = 0;
};

}  // namespace sdk
