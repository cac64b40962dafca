#pragma once

#include <memory>
#include <optional>
#include <string>

#include <curl/curl.h>

#include "sdk/http/http_client.h"

namespace sdk {

// One GET, or a POST of `body`, on a libcurl easy handle, set up with the limits every transfer
// keeps: http and https only (redirects too), at most 5 redirects, the request's time-out for the
// whole transfer (the connection within 10 s of it), the request's body limit, certificates
// verified (curl's defaults), no signals. It stays where it was made: curl keeps pointers into it.
class CurlTransfer {
 public:
  // Throws std::runtime_error when libcurl cannot start or make a handle.
  explicit CurlTransfer(HttpRequest request, std::optional<HttpBody> body = std::nullopt);
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  CURL* handle() const { return easy.get(); }
  bool Abandoned() const { return request.abandon && request.abandon->load(); }
  // What the transfer gave once curl has ended it with `code`; the body is moved out.
  HttpResult Result(CURLcode code);

 private:
  struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
  };
  struct HeadersDeleter {
    void operator()(curl_slist* headers) const { curl_slist_free_all(headers); }
  };
  void SetUpPost();
  static std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* transfer);
  std::string TooLargeText() const;

  const HttpRequest request;
  const std::optional<HttpBody> sent;  // curl reads the body from here
  std::unique_ptr<curl_slist, HeadersDeleter> headers;
  std::unique_ptr<CURL, EasyDeleter> easy;  // after the headers and body it points into: it goes first
  std::string body;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

// libcurl's global start, once per process, before any other curl call (it is not thread-safe
// itself). Throws std::runtime_error when it fails.
void StartCurlOnce();

}  // namespace sdk
