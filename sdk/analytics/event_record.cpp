/*
 * Builds the JSON records that the analytics clients queue and turns them into text. NewRecord
 * sets the id, time and type, the caller adds its own members, such as the object from
 * ParametersJson, and RecordLine serialises the result. The ordered JSON type keeps insertion
 * order, so the three common members stay in front.
 */
#include "sdk/analytics/event_record.h"

#include <array>
#include <ctime>
#include <stdexcept>
#include <variant>

#include <fmt/core.h>
#include <openssl/rand.h>

namespace sdk {

nlohmann::ordered_json NewRecord(std::string_view type, std::chrono::system_clock::time_point utc) {
  nlohmann::ordered_json record;
  record["id"] = NewRecordId();
  record["time"] = Iso8601Utc(utc);
  record["type"] = type;
  return record;
}

std::string Iso8601Utc(std::chrono::system_clock::time_point utc) {
  // Floor rounds to the earlier instant even before 1970, so the difference printed below stays
  // within 0 to 999: 5.0429 s gives 05 and 042.
  const auto milliseconds = std::chrono::floor<std::chrono::milliseconds>(utc);
  const auto seconds = std::chrono::floor<std::chrono::seconds>(milliseconds);
  const std::time_t time = std::chrono::system_clock::to_time_t(seconds);
  std::tm parts{};
  gmtime_r(&time, &parts);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", parts.tm_year + 1900, parts.tm_mon + 1,
                     parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, (milliseconds - seconds).count());
}

std::string NewRecordId() {
  std::array<unsigned char, 16> bytes;
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    throw std::runtime_error("no secure random bytes for an analytics record's id");
  std::string hex;
  hex.reserve(2 * bytes.size());
  for (const unsigned char byte : bytes) hex += fmt::format("{:02x}", byte);
  return hex;
}

nlohmann::ordered_json ParametersJson(const EventParameters& parameters) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  // A repeated name overwrites the value at its first position: a=1, b=2, a=3 becomes
  // {"a":3,"b":2}.
  for (const auto& [name, value] : parameters)
    std::visit([&object, &name = name](const auto& held) { object[name] = held; }, value);
  return object;
}

std::string RecordLine(const nlohmann::ordered_json& record) {
  // Indent -1 puts no line breaks between members, and those inside strings are escaped, so a
  // record stays one line of the queue file.
  return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace sdk
