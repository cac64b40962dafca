#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace analytics {

// Campaign names longer than this are read only this far: the bracket patterns backtrack, and a
// name from the network must not cost more than a bounded time.
constexpr std::size_t kMaxCampaignCharacters = 256;

// The category a campaign's name announces:
// - "0|a|b|c|...": the fourth part in lower case, or "other" with fewer than four parts;
// - otherwise, ignoring case, a "[install...]" gives "install", "[purch...]" "purch", "[value...]"
//   "value", and four bracketed groups in a row (blanks between) the fourth group's text as written;
// - "other" when none of these fits.
std::string extractCategory(std::string_view campaign);

}  // namespace analytics
