#pragma once

#include <atomic>
#include <string_view>

#include "sdk/remote_config/http_get.h"
#include "sdk/remote_config/remote_config_values.h"

namespace sdk {

// The values in the remote configuration service's answer from `url`, read in linear time (the
// body is at most kMaxHttpBodyBytes; every member must be a text, so nothing nests). Throws
// RemoteConfigError: kHttpStatus for a status other than 200, kMalformedAnswer when the body is
// not one JSON object whose members are all texts (bad JSON is named by line and column),
// kNetworkFailure when `abandon` is set while reading.
RemoteConfigValues ReadServiceAnswer(const HttpAnswer& answer, std::string_view url, const std::atomic<bool>& abandon);

}  // namespace sdk
