#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "sdk/analytics/event_value.h"

namespace sdk {

// A record of the queue files: {"id":…,"time":…,"type":…} with `type`'s own members after
// those. The id is 128 random bits in hex (OpenSSL's RAND_bytes), so a collector can count a
// record sent twice once; the time is UTC, ISO 8601 with milliseconds.
nlohmann::ordered_json NewRecord(std::string_view type, std::chrono::system_clock::time_point utc);

// "2026-05-01T12:30:05.042Z".
std::string Iso8601Utc(std::chrono::system_clock::time_point utc);

// 32 lowercase hex digits from the secure random source. Throws std::runtime_error when it fails.
std::string NewRecordId();

// The parameters as one JSON object, in their order, each keeping its type: an integer stays an
// integer, a double a number with its fraction part, a string a string. A repeated name keeps
// its last value.
nlohmann::ordered_json ParametersJson(const EventParameters& parameters);

// The record on one line. Text that is not valid UTF-8 is written with U+FFFD in its place
// rather than failing the record.
std::string RecordLine(const nlohmann::ordered_json& record);

}  // namespace sdk
