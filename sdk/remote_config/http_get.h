#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace sdk {

struct HttpAnswer {
  long status = 0;
  std::string body;
};

// The largest body HttpGet accepts (bytes): the remote configuration is a few kilobytes.
inline constexpr std::size_t kMaxHttpBodyBytes = 4 * 1024 * 1024;

// A blocking HTTP(S) GET of `url` with libcurl, at most `timeoutSeconds` (> 0, up to a day) in all, following
// a few redirects within http and https. Certificates are verified (curl's defaults). Any answer
// is returned, whatever its status; throws std::runtime_error with curl's error text when no
// answer came (no connection, time-out, a body over kMaxHttpBodyBytes, `abandon` set).
HttpAnswer HttpGet(const std::string& url, double timeoutSeconds, const std::atomic<bool>& abandon);

}  // namespace sdk
