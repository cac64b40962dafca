/*
 * Converts between milliseconds since the Unix epoch and ISO 8601 UTC text with fields at fixed
 * positions. ToIsoUtc splits the count into a calendar day and a time of day; FromIsoUtc checks
 * the separators, reads the fields through Digits, validates them and adds them up again. Input
 * that does not fit gives an empty optional, and text made by ToIsoUtc reads back to the same
 * count.
 */
#include "saves/format/utc_time.h"

#include <charconv>
#include <chrono>

#include <fmt/core.h>

namespace saves {
namespace {

// Reads exactly `count` digits at `at`; nothing when any of them is not a digit.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + count, value);
  // from_chars takes a leading minus, so "-5" would pass as two digits without the sign test; the
  // end test catches "1x", where parsing stops early.
  if (error != std::errc{} || end != text.data() + at + count || text[at] == '-' || text[at] == '+') {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<std::string> ToIsoUtc(std::int64_t milliseconds) {
  using namespace std::chrono;
  if (milliseconds < kFirstIsoUtcMilliseconds || milliseconds > kLastIsoUtcMilliseconds) return std::nullopt;
  const sys_time<std::chrono::milliseconds> time{std::chrono::milliseconds{milliseconds}};
  // floor rounds down before 1970 too, keeping the time of day non-negative: -1 gives 1969-12-31
  // and 23:59:59.999.
  const auto day = floor<days>(time);
  const year_month_day date{day};
  const hh_mm_ss clock{time - day};
  const auto text = fmt::format("{0:04}-{1:02}-{2:02}T{3:02}:{4:02}:{5:02}", int(date.year()), unsigned(date.month()),
                                unsigned(date.day()), clock.hours().count(), clock.minutes().count(),
                                clock.seconds().count());
  const auto fraction = clock.subseconds().count();
  return fraction == 0 ? text + "Z" : fmt::format("{0}.{1:03}Z", text, fraction);
}

std::optional<std::int64_t> FromIsoUtc(std::string_view text) {
  using namespace std::chrono;
  // The length is tested first, so the indexing stays in bounds; 20 is the form without a
  // fraction.
  if (text.size() < 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || text.back() != 'Z') {
    return std::nullopt;
  }
  const auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
  const auto h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
  if (!y || !mo || !d || !h || !mi || !s || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
  const year_month_day date{year{*y}, month{unsigned(*mo)}, day{unsigned(*d)}};
  // Rejects days the month lacks, such as 2026-02-30.
  if (!date.ok()) return std::nullopt;

  int fraction = 0;
  const std::string_view rest = text.substr(19, text.size() - 20);
  if (!rest.empty()) {
    if (rest.size() < 2 || rest[0] != '.') return std::nullopt;
    for (std::size_t i = 1; i < rest.size(); ++i) {
      if (rest[i] < '0' || rest[i] > '9') return std::nullopt;
      // Digits are weighted by place: ".05" gives 50 and ".1239" gives 123, the 9 being checked
      // but not added.
      if (i <= 3) fraction += (rest[i] - '0') * (i == 1 ? 100 : i == 2 ? 10 : 1);
    }
  }
  const auto time = sys_days{date} + hours{*h} + minutes{*mi} + seconds{*s} + milliseconds{fraction};
  return time.time_since_epoch().count();
}

}  // namespace saves
