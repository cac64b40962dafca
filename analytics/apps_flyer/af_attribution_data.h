#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace analytics {

// AppsFlyer's conversion data: where an install came from. Every member may be missing.
struct AfAttributionData {
  using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;  // UTC

  // The service's texts are small; anything larger is not conversion data.
  static constexpr std::size_t kMaxTextBytes = 64 * 1024;

  std::optional<DateTime> ClickTime;            // "click_time"
  std::optional<DateTime> InstallTime;          // "install_time"
  std::optional<std::string> AfStatus;          // "af_status"
  std::optional<std::string> ClickId;           // "click_id"
  std::optional<float> CostCentsUsd;            // "cost_cents_USD"
  bool IsFirstLaunch = false;                   // "is_first_launch"
  std::optional<std::string> AfR;               // "af_r"
  std::optional<std::string> Campaign;          // "campaign"
  std::optional<std::string> CampaignID;        // "campaign_id"
  std::optional<std::string> MediaSource;       // "media_source"
  std::optional<std::int64_t> Timestamp;        // "ts"
  std::optional<std::string> AfClickLookback;   // "af_click_lookback"
  std::optional<float> OrigCost;                // "orig_cost"
  std::optional<std::string> AdGroupID;         // "adgroup_id"
  std::optional<std::string> Adset;             // "adset"
  std::optional<std::string> AdsetID;           // "adset_id"
  std::optional<std::string> Cpi;               // "af_cpi"
  std::optional<std::string> AfChannel;         // "af_channel"

  // Reads a JSON object of the keys above; other keys are ignored, null is missing. Texts may
  // come as numbers, numbers and the flag as texts, as the service sends them; date-times are
  // "YYYY-MM-DD HH:MM:SS[.fff]" (or with a 'T', and a final 'Z'), UTC. Throws
  // std::invalid_argument saying what is wrong: too long, nested too deep, not JSON, not an
  // object, a member of the wrong type.
  static AfAttributionData Parse(std::string_view json);

  // "ClickTime: ..., InstallTime: ..., ..., OrigCost: ...": twelve of the members, missing ones
  // empty.
  std::string ToString() const;
};

// "2024-05-01 10:20:30.123".
std::string ToString(const AfAttributionData::DateTime& time);

}  // namespace analytics
