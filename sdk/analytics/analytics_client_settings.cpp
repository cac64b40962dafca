/*
 * Reads the analytics clients' settings out of parsed JSON and refuses values of the wrong type or
 * range. Each from_json starts from a fresh struct whose upload part comes from ReadUpload, then
 * reads its own keys over the defaults. A missing key keeps its default, while a bad one ends the
 * reading through Refuse, which throws.
 */
#include "sdk/analytics/analytics_client_settings.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sdk {
namespace {

constexpr std::size_t kMaxUrlBytes = 2048;
constexpr std::size_t kMaxIdBytes = 256;
constexpr std::size_t kMaxConversionBytes = 64 * 1024;

[[noreturn]] void Refuse(const nlohmann::json& json, std::string_view key, std::string_view rule) {
  throw nlohmann::json::other_error::create(501, "\"" + std::string(key) + "\" " + std::string(rule), &json);
}

// Gives a pointer into `json`, good only while `json` lives, or nullptr for a missing key. A key
// holding null is present, so it comes back as a value and its reader refuses it as the wrong
// type.
const nlohmann::json* Member(const nlohmann::json& json, std::string_view key) {
  if (!json.is_object()) Refuse(json, "(the record)", "must be a JSON object");
  const auto found = json.find(key);
  return found == json.end() ? nullptr : &*found;
}

void ReadText(const nlohmann::json& json, std::string_view key, std::size_t maxBytes, std::string& into) {
  const nlohmann::json* value = Member(json, key);
  if (value == nullptr) return;
  if (!value->is_string()) Refuse(json, key, "must be a text");
  const auto& text = value->get_ref<const std::string&>();
  if (text.size() > maxBytes) Refuse(json, key, "must be at most " + std::to_string(maxBytes) + " bytes long");
  into = text;
}

void ReadNumber(const nlohmann::json& json, std::string_view key, double least, double most, bool leastIncluded,
                double& into) {
  const nlohmann::json* value = Member(json, key);
  if (value == nullptr) return;
  // Whatever is not a number becomes NAN, so the one isfinite test below refuses it too.
  const double number = value->is_number() ? value->get<double>() : NAN;
  // With leastIncluded false the lower bound itself is refused: 0 fails for timeoutSeconds, while
  // 1 passes for backoffCapSeconds.
  if (!std::isfinite(number) || number > most || number < least || (!leastIncluded && number == least))
    Refuse(json, key,
           "must be a number of seconds " + std::string(leastIncluded ? "from " : "over ") +
               nlohmann::json(least).dump() + " to " + nlohmann::json(most).dump());
  into = number;
}

bool IsHttpUrl(std::string_view url) {
  auto startsWith = [url](std::string_view scheme) {
    if (url.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

AnalyticsUploadSettings ReadUpload(const nlohmann::json& json) {
  AnalyticsUploadSettings upload;
  ReadText(json, "collectorUrl", kMaxUrlBytes, upload.collectorUrl);
  if (!upload.collectorUrl.empty() && !IsHttpUrl(upload.collectorUrl))
    Refuse(json, "collectorUrl", "must be an http:// or https:// URL, or empty");
  if (const nlohmann::json* batch = Member(json, "batchSize")) {
    // The test is on the stored type, so 100.0 is refused although it is whole. The range is
    // checked signed, before the conversion to size_t, so -1 is refused rather than wrapped to a
    // huge count.
    if (!batch->is_number_integer() || batch->get<std::int64_t>() < 1 || batch->get<std::int64_t>() > 1000)
      Refuse(json, "batchSize", "must be a whole number from 1 to 1000");
    upload.batchSize = batch->get<std::size_t>();
  }
  ReadNumber(json, "backoffCapSeconds", 1, 86400, true, upload.backoffCapSeconds);
  ReadNumber(json, "timeoutSeconds", 0, 600, false, upload.timeoutSeconds);
  return upload;
}

}  // namespace

void from_json(const nlohmann::json& json, FirebaseClientSettings& settings) {
  settings = FirebaseClientSettings{ReadUpload(json)};
}

void from_json(const nlohmann::json& json, AppsFlyerClientSettings& settings) {
  settings = AppsFlyerClientSettings{ReadUpload(json)};
  if (const nlohmann::json* data = Member(json, "conversionData")) {
    if (!data->is_object()) Refuse(json, "conversionData", "must be a JSON object");
    // Kept as compact text, so the size limit counts the bytes written here, without the
    // whitespace the record had.
    settings.conversionData = data->dump();
    if (settings.conversionData.size() > kMaxConversionBytes)
      Refuse(json, "conversionData", "must be at most " + std::to_string(kMaxConversionBytes) + " bytes long");
  }
  ReadText(json, "conversionError", kMaxConversionBytes, settings.conversionError);
}

void from_json(const nlohmann::json& json, FacebookClientSettings& settings) {
  settings = FacebookClientSettings{ReadUpload(json)};
  ReadText(json, "appId", kMaxIdBytes, settings.appId);
  ReadText(json, "accessTokenUserId", kMaxIdBytes, settings.accessTokenUserId);
}

}  // namespace sdk
