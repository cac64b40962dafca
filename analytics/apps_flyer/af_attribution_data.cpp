/*
 * Turns the service's conversion-data JSON into a typed record, and a record back into one
 * readable line. Parse bounds the text's size and depth, then reads key by key through a small
 * reader for the wanted type. The readers look their key up through Member, which makes an absent
 * key and a null the same. A value that is present but does not fit ends in WrongType, which
 * throws, so a caller gets a complete record or an exception, never a half-filled one.
 */
#include "analytics/apps_flyer/af_attribution_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <type_traits>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace analytics {
namespace {

using Json = nlohmann::json;
using DateTime = AfAttributionData::DateTime;

// The data is a flat object; a few levels more leave room for what a later service adds.
constexpr int kMaxDepth = 8;

[[noreturn]] void WrongType(const std::string& key, const char* expected) {
  throw std::invalid_argument("Conversion data: \"" + key + "\" is not " + expected);
}

// The whole text as a number, read the invariant way.
template <class Number>
std::optional<Number> FromText(std::string_view text) {
  // Both branches demand that the number use up the whole text, so "12abc" gives nullopt and not
  // 12. A value out of the type's range gives nullopt too.
  Number value{};
  if constexpr (std::is_integral_v<Number>) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  } else {
    std::istringstream in{std::string(text)};
    // A new stream takes the global locale, under which "1.5" might not read as one and a half;
    // the classic one fixes the point as the decimal sign.
    in.imbue(std::locale::classic());
    in >> std::noskipws >> value;
    // fail() has to be asked first, because peek() at the end of the input can itself set the fail
    // bit.
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
  }
  return value;
}

// The pointer leads into `object` and is valid only while that lives; the readers copy the value
// out before they return.
const Json* Member(const Json& object, const std::string& key) {
  const auto found = object.find(key);
  return found == object.end() || found->is_null() ? nullptr : &*found;
}

std::optional<std::string> Text(const Json& object, const std::string& key) {
  const Json* value = Member(object, key);
  if (!value) return std::nullopt;
  if (value->is_string()) return value->get<std::string>();
  // An id sent as a number keeps its digits: 42 becomes "42". Strings take the branch above, since
  // dump() would put quotes around them.
  if (value->is_number()) return value->dump();
  WrongType(key, "a text");
}

std::optional<float> Float(const Json& object, const std::string& key) {
  const Json* value = Member(object, key);
  if (!value) return std::nullopt;
  // The range is checked before the cast, because converting a double beyond float's range is
  // undefined. A number such as 1e39 therefore falls through to WrongType.
  if (value->is_number() && std::abs(value->get<double>()) <= std::numeric_limits<float>::max())
    return static_cast<float>(value->get<double>());
  if (value->is_string())
    if (auto parsed = FromText<float>(value->get_ref<const std::string&>())) return parsed;
  WrongType(key, "a number");
}

std::optional<std::int64_t> Long(const Json& object, const std::string& key) {
  const Json* value = Member(object, key);
  if (!value) return std::nullopt;
  // The parser keeps non-negative integers as unsigned, so 9223372036854775808 would arrive here
  // and turn negative in the conversion; it is refused instead. A number with a fraction or
  // exponent, even 5.0, is not an integer to the parser and is refused too.
  if (value->is_number_integer() && !(value->is_number_unsigned() && value->get<std::uint64_t>() > INT64_MAX))
    return value->get<std::int64_t>();
  if (value->is_string())
    if (auto parsed = FromText<std::int64_t>(value->get_ref<const std::string&>())) return parsed;
  WrongType(key, "a whole number");
}

// Unlike the other readers this one has no "missing" result: an absent flag is false. The numbers
// 0 and 1 and spellings such as "TRUE" throw.
bool Flag(const Json& object, const std::string& key) {
  const Json* value = Member(object, key);
  if (!value) return false;
  if (value->is_boolean()) return value->get<bool>();
  if (value->is_string()) {
    const auto& text = value->get_ref<const std::string&>();
    if (text == "true" || text == "True") return true;
    if (text == "false" || text == "False") return false;
  }
  WrongType(key, "true or false");
}

// Digits at `at`, exactly `count` of them.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return std::nullopt;
  // Each character is tested because from_chars alone would accept a minus sign and read the two
  // characters "-5" as a number.
  for (std::size_t i = at; i < at + count; ++i)
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  // Nine digits are the most that surely fit an int: 999999999 does, ten digits may not.
  return FromText<int>(text.substr(at, std::min<std::size_t>(count, 9)));
}

// "YYYY-MM-DD HH:MM:SS", a 'T' allowed for the blank, then optionally '.' and 1 to 9 digits,
// then optionally 'Z'.
std::optional<DateTime> ParseDateTime(std::string_view text) {
  // The 'Z' goes first, so that what is left after the 19 fixed characters can only be a fraction.
  if (!text.empty() && text.back() == 'Z') text.remove_suffix(1);
  // The length test must stay in front: it is what makes the fixed positions up to 16 valid to
  // read.
  if (text.size() < 19 || text[4] != '-' || text[7] != '-' || (text[10] != ' ' && text[10] != 'T') ||
      text[13] != ':' || text[16] != ':')
    return std::nullopt;
  const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  int milliseconds = 0;
  if (text.size() > 19) {
    // Position 19 holds the point and the digits start at 20, so "2024-05-01 10:20:30.5" with its
    // 21 characters has a fraction of one digit.
    const std::size_t fraction = text.size() - 20;
    if (text[19] != '.' || fraction < 1 || fraction > 9) return std::nullopt;
    const auto digits = Digits(text, 20, fraction);
    if (!digits) return std::nullopt;
    // Digits past the third are cut off, not rounded, and short fractions are filled up on the
    // right: ".5" becomes "500" and ".123987" becomes "123".
    std::string padded(text.substr(20, std::min<std::size_t>(fraction, 3)));
    padded.resize(3, '0');
    milliseconds = *FromText<int>(padded);
  }
  const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(*month),
                                         std::chrono::day(*day)};
  // The digits so far only have the right shape. ok() refuses days the calendar lacks, such as
  // 2024-02-30, and a leap second written as 60 is refused as well.
  if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  return std::chrono::sys_days(date) + std::chrono::hours(*hour) + std::chrono::minutes(*minute) +
         std::chrono::seconds(*second) + std::chrono::milliseconds(milliseconds);
}

// A text that is not a valid date and time is reported in the same way as a value of another JSON
// type.
std::optional<DateTime> Time(const Json& object, const std::string& key) {
  const Json* value = Member(object, key);
  if (!value) return std::nullopt;
  if (value->is_string())
    if (auto parsed = ParseDateTime(value->get_ref<const std::string&>())) return parsed;
  WrongType(key, "a date and time");
}

template <class T>
std::string Shown(const std::optional<T>& value) {
  if (!value) return "";
  if constexpr (std::is_same_v<T, std::string>)
    return *value;
  else if constexpr (std::is_same_v<T, DateTime>)
    return analytics::ToString(*value);
  else
    return fmt::format("{}", *value);
}

}  // namespace

// The order of the checks matters: size before parsing, so that an oversized text costs nothing,
// and the object test before the first key is looked up.
AfAttributionData AfAttributionData::Parse(std::string_view text) {
  if (text.size() > kMaxTextBytes)
    throw std::invalid_argument("Conversion data: longer than " + std::to_string(kMaxTextBytes) + " bytes");
  Json json;
  try {
    // Returning true keeps the element. The exception for too much depth leaves the parser at once
    // and is caught below, so its message also carries the "not JSON" prefix.
    json = Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
      if (depth > kMaxDepth) throw std::invalid_argument("nested deeper than " + std::to_string(kMaxDepth) + " levels");
      return true;
    });
  } catch (const std::exception& error) {
    throw std::invalid_argument(std::string("Conversion data: not JSON: ") + error.what());
  }
  // A bare array or number is valid JSON but has no keys; without this test it would pass as a
  // record with everything missing.
  if (!json.is_object()) throw std::invalid_argument("Conversion data: not a JSON object");
  AfAttributionData data;
  data.ClickTime = Time(json, "click_time");
  data.InstallTime = Time(json, "install_time");
  data.AfStatus = Text(json, "af_status");
  data.ClickId = Text(json, "click_id");
  data.CostCentsUsd = Float(json, "cost_cents_USD");
  data.IsFirstLaunch = Flag(json, "is_first_launch");
  data.AfR = Text(json, "af_r");
  data.Campaign = Text(json, "campaign");
  data.CampaignID = Text(json, "campaign_id");
  data.MediaSource = Text(json, "media_source");
  data.Timestamp = Long(json, "ts");
  data.AfClickLookback = Text(json, "af_click_lookback");
  data.OrigCost = Float(json, "orig_cost");
  data.AdGroupID = Text(json, "adgroup_id");
  data.Adset = Text(json, "adset");
  data.AdsetID = Text(json, "adset_id");
  data.Cpi = Text(json, "af_cpi");
  data.AfChannel = Text(json, "af_channel");
  return data;
}

std::string AfAttributionData::ToString() const {
  // The placeholders are filled by position, so a label and its argument have to be added or moved
  // together.
  return fmt::format(
      "ClickTime: {}, InstallTime: {}, AfStatus: {}, ClickId: {}, CostCentsUsd: {}, IsFirstLaunch: {}, AfR: {}, "
      "Campaign: {}, MediaSource: {}, Timestamp: {}, AfClickLookback: {}, OrigCost: {}",
      Shown(ClickTime), Shown(InstallTime), Shown(AfStatus), Shown(ClickId), Shown(CostCentsUsd),
      IsFirstLaunch ? "True" : "False", Shown(AfR), Shown(Campaign), Shown(MediaSource), Shown(Timestamp),
      Shown(AfClickLookback), Shown(OrigCost));
}

std::string ToString(const AfAttributionData::DateTime& time) {
  // floor, not a cast that truncates towards zero, keeps the time of day non-negative before 1970:
  // one millisecond before the epoch gives 1969-12-31 23:59:59.999.
  const auto days = std::chrono::floor<std::chrono::days>(time);
  const std::chrono::year_month_day date(days);
  const std::chrono::hh_mm_ss clock(time - days);
  // For four-digit years the result has the form ParseDateTime reads, so it can be parsed back to
  // the same time.
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), clock.hours().count(),
                     clock.minutes().count(), clock.seconds().count(), clock.subseconds().count());
}

}  // namespace analytics
