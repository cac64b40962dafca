/*
 * Turns a finished HTTP answer into configuration values: the status is tested first, then the
 * body is parsed, and the parser's two exceptions are translated into RemoteConfigError codes that
 * name the URL. The `ok` flag is not looked at here; RemoteConfigClient::ValuesOf tests it
 * beforehand.
 */
#include "sdk/remote_config/remote_config_answer.h"

#include <stdexcept>

#include <fmt/core.h>

#include "sdk/remote_config/remote_config_client.h"
#include "sdk/remote_config/remote_config_json.h"
#include "sdk/remote_config/text_excerpt.h"

namespace sdk {

RemoteConfigValues ReadServiceAnswer(const HttpResult& answer, std::string_view url,
                                     const std::atomic<bool>& abandon) {
  if (answer.status != 200)
    throw RemoteConfigError(kHttpStatus, fmt::format("The remote configuration service at {} answered with "
                                                     "HTTP status {}: {}",
                                                     url, answer.status, TextExcerpt(answer.body)));
  try {
    // The empty member name makes the top object itself the object of texts, so {"a": 1} is
    // refused at its number and ends as kMalformedAnswer.
    return ReadTextsDocument(answer.body, "", abandon).values;
  } catch (const std::invalid_argument& error) {
    throw RemoteConfigError(kMalformedAnswer, fmt::format("The answer of the remote configuration service "
                                                          "at {} is not a JSON object of texts: {}",
                                                          url, error.what()));
  } catch (const JsonReadAbandoned&) {
    throw RemoteConfigError(kNetworkFailure,
                            fmt::format("Reading the answer of the remote configuration service at {} was abandoned", url));
  }
}

}  // namespace sdk
