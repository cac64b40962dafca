#pragma once

#include <atomic>
#include <cstddef>
#include <string_view>

#include "sdk/http/http_client.h"
#include "sdk/remote_config/remote_config_values.h"

namespace sdk {

// The largest answer taken from the service (bytes): the remote configuration is a few kilobytes.
inline constexpr std::size_t kMaxRemoteConfigBodyBytes = 4 * 1024 * 1024;

// The values in the remote configuration service's answer from `url`, read in linear time (the
// body is at most kMaxRemoteConfigBodyBytes; every member must be a text, so nothing nests). Throws
// RemoteConfigError: kHttpStatus for a status other than 200, kMalformedAnswer when the body is
// not one JSON object whose members are all texts (bad JSON is named by line and column),
// kNetworkFailure when `abandon` is set while reading.
RemoteConfigValues ReadServiceAnswer(const HttpResult& answer, std::string_view url, const std::atomic<bool>& abandon);

}  // namespace sdk
