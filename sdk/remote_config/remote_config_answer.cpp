#include "sdk/remote_config/remote_config_answer.h"

#include <stdexcept>

#include <fmt/core.h>

#include "engine/resources/json_position.h"
#include "sdk/remote_config/remote_config_client.h"
#include "sdk/remote_config/remote_config_json.h"
#include "sdk/remote_config/text_excerpt.h"

namespace sdk {

RemoteConfigValues ReadServiceAnswer(const HttpAnswer& answer, std::string_view url) {
  if (answer.status != 200)
    throw RemoteConfigError(kHttpStatus, fmt::format("The remote configuration service at {} answered with "
                                                     "HTTP status {}: {}",
                                                     url, answer.status, TextExcerpt(answer.body)));
  const auto malformed = [&](std::string_view reason) {
    return RemoteConfigError(kMalformedAnswer, fmt::format("The answer of the remote configuration service "
                                                           "at {} is not a JSON object of texts: {}",
                                                           url, reason));
  };
  nlohmann::ordered_json json;
  try {
    json = nlohmann::ordered_json::parse(answer.body);
  } catch (const nlohmann::ordered_json::parse_error& error) {
    throw malformed(engine::DescribeJsonParseError(answer.body, error.byte, error.what()));
  }
  try {
    return ValuesFromJson(json);
  } catch (const std::invalid_argument& error) {
    throw malformed(error.what());
  }
}

}  // namespace sdk
