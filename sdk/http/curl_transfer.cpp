#include "sdk/http/curl_transfer.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace sdk {
namespace {

constexpr double kConnectTimeoutSeconds = 10;  // or the whole time-out when that is shorter
constexpr double kLongestTimeoutSeconds = 24 * 60 * 60;
constexpr long kMaxRedirects = 5;

// curl's time-outs are whole milliseconds, and 0 would mean none at all.
long TimeoutMilliseconds(double seconds) {
  return static_cast<long>(std::clamp(seconds, 0.001, kLongestTimeoutSeconds) * 1000);
}

}  // namespace

void StartCurlOnce() {
  static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (started != CURLE_OK) throw std::runtime_error(std::string("libcurl cannot start: ") + curl_easy_strerror(started));
}

CurlTransfer::CurlTransfer(HttpRequest request, std::optional<HttpBody> body)
    : request(std::move(request)), sent(std::move(body)) {
  StartCurlOnce();
  easy.reset(curl_easy_init());
  if (!easy) throw std::runtime_error("libcurl cannot make a transfer");
  CURL* const handle = easy.get();
  const double seconds = this->request.timeoutSeconds;
  curl_easy_setopt(handle, CURLOPT_URL, this->request.url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, TimeoutMilliseconds(seconds));
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, TimeoutMilliseconds(std::min(seconds, kConnectTimeoutSeconds)));
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);  // time-outs without signals: transfers run on pool threads
  curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(this->request.maxBodyBytes));
  curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");  // whatever compression curl supports
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
  if (sent) SetUpPost();
}

void CurlTransfer::SetUpPost() {
  CURL* const handle = easy.get();
  const std::string type = "Content-Type: " + sent->contentType;
  // No "Expect: 100-continue": a server that ignores it would hold each larger body back a second.
  for (const char* header : {type.c_str(), "Expect:"}) {
    curl_slist* const longer = curl_slist_append(headers.get(), header);
    if (longer == nullptr) throw std::runtime_error("libcurl cannot add a header");
    static_cast<void>(headers.release());
    headers.reset(longer);
  }
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(sent->bytes.size()));
  curl_easy_setopt(handle, CURLOPT_POSTFIELDS, sent->bytes.data());
}

// curl's write callback: appends to the body; a short count makes curl fail the transfer.
std::size_t CurlTransfer::AppendBody(char* data, std::size_t size, std::size_t count, void* transfer) {
  auto& into = *static_cast<CurlTransfer*>(transfer);
  const std::size_t bytes = size * count;
  if (bytes > into.request.maxBodyBytes - into.body.size()) {
    into.tooLarge = true;
    return 0;
  }
  into.body.append(data, bytes);
  return bytes;
}

std::string CurlTransfer::TooLargeText() const {
  return "the answer is larger than " + std::to_string(request.maxBodyBytes) + " bytes";
}

HttpResult CurlTransfer::Result(CURLcode code) {
  HttpResult result;
  // A body announced too long fails before it comes; one that grows too long fails as it does.
  if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.error = TooLargeText();
  } else if (code != CURLE_OK) {
    result.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
  } else {
    result.ok = true;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &result.status);
    result.body = std::move(body);
  }
  return result;
}

}  // namespace sdk
