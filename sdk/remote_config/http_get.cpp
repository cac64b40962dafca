#include "sdk/remote_config/http_get.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include <curl/curl.h>

namespace sdk {
namespace {

constexpr double kConnectTimeoutSeconds = 10;  // or the whole time-out when that is shorter
constexpr double kLongestTimeoutSeconds = 24 * 60 * 60;
constexpr long kMaxRedirects = 5;

// curl's time-outs are whole milliseconds, and 0 would mean none at all.
long TimeoutMilliseconds(double seconds) {
  return static_cast<long>(std::clamp(seconds, 0.001, kLongestTimeoutSeconds) * 1000);
}

// curl_global_init is not thread-safe and must run once before any other curl call.
void InitCurlOnce() {
  static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (initialised != CURLE_OK)
    throw std::runtime_error(std::string("libcurl cannot start: ") + curl_easy_strerror(initialised));
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

struct BodyReceiver {
  std::string& body;
  bool tooLarge = false;
};

// curl's write callback: appends to the body; a short count makes curl fail the transfer.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* receiver) {
  auto& into = *static_cast<BodyReceiver*>(receiver);
  const std::size_t bytes = size * count;
  if (into.body.size() + bytes > kMaxHttpBodyBytes) {
    into.tooLarge = true;
    return 0;
  }
  into.body.append(data, bytes);
  return bytes;
}

// curl's progress callback, called about once a second and on every chunk: nonzero aborts.
int CheckAbandoned(void* abandon, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(abandon)->load() ? 1 : 0;
}

}  // namespace

HttpAnswer HttpGet(const std::string& url, double timeoutSeconds, const std::atomic<bool>& abandon) {
  InitCurlOnce();
  const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (!easy) throw std::runtime_error("libcurl cannot make a transfer");

  HttpAnswer answer;
  BodyReceiver receiver{answer.body};
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* const handle = easy.get();
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, TimeoutMilliseconds(timeoutSeconds));
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                   TimeoutMilliseconds(std::min(timeoutSeconds, kConnectTimeoutSeconds)));
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);  // time-outs without signals: we run on worker threads
  curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxHttpBodyBytes));
  curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");  // whatever compression curl supports
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &receiver);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, CheckAbandoned);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&abandon));

  const CURLcode result = curl_easy_perform(handle);
  if (receiver.tooLarge)
    throw std::runtime_error("the answer is larger than " + std::to_string(kMaxHttpBodyBytes) + " bytes");
  if (result != CURLE_OK)
    throw std::runtime_error(errorText[0] != '\0' ? errorText : curl_easy_strerror(result));
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &answer.status);
  return answer;
}

}  // namespace sdk
