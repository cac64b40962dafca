/*
 * Derives a category from a campaign's name in one of two ways. Names starting with "0|" are split
 * at the bars; all others are searched for bracketed tags with regular expressions, whose
 * exceptions are logged and give "other".
 */
#include "analytics/apps_flyer/campaign_category.h"

#include <exception>
#include <regex>

#include "engine/log/log.h"

namespace analytics {
namespace {

constexpr const char* kOther = "other";

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

std::string FromParts(std::string_view campaign) {
  std::size_t start = 0;
  // Each round steps past one bar. In "0|US|x|Purch|y" start moves to 2, 5 and 7, and the result
  // is "purch".
  for (int part = 0; part < 3; ++part) {
    const std::size_t bar = campaign.find('|', start);
    if (bar == std::string_view::npos) return kOther;
    start = bar + 1;
  }
  // With no fourth bar, find gives npos and substr clamps the length to the rest of the name.
  // "0|a|b|" has an empty fourth part and gives an empty text.
  return AsciiLower(campaign.substr(start, campaign.find('|', start) - start));
}

std::string FromBrackets(const std::string& campaign) {
  // The patterns are compiled once, on the first call, since building a regex is costly.
  static const auto flags = std::regex::ECMAScript | std::regex::icase;
  static const std::regex install(R"(\[install.*?\])", flags);
  static const std::regex purch(R"(\[purch.*?\])", flags);
  static const std::regex value(R"(\[value.*?\])", flags);
  static const std::regex fourth(R"((?:\[.*?\]\s*?){3}\[(.*?)\])", flags);
  // The order decides when a name has several tags: "[value][install]" gives "install".
  if (std::regex_search(campaign, install)) return "install";
  if (std::regex_search(campaign, purch)) return "purch";
  if (std::regex_search(campaign, value)) return "value";
  std::smatch match;
  if (std::regex_search(campaign, match, fourth)) return match[1].str();
  return kOther;
}

}  // namespace

std::string extractCategory(std::string_view campaign) {
  if (campaign.starts_with("0|")) return FromParts(campaign);
  try {
    return FromBrackets(std::string(campaign.substr(0, kMaxCampaignCharacters)));
  } catch (const std::exception& error) {
    engine::Log::Exception(error);
    return kOther;
  }
}

}  // namespace analytics
