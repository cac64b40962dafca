#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace saves {

// ISO 8601 UTC text for milliseconds since the Unix epoch: "2026-12-01T10:00:00Z", with
// ".mmm" before the "Z" when the milliseconds are not zero. Nothing outside the years 0000 to
// 9999, which the four-digit form cannot hold (a save's date may be any 64-bit count).
std::optional<std::string> ToIsoUtc(std::int64_t milliseconds);

// The first and last milliseconds that have the text form.
inline constexpr std::int64_t kFirstIsoUtcMilliseconds = -62167219200000;  // 0000-01-01T00:00:00Z
inline constexpr std::int64_t kLastIsoUtcMilliseconds = 253402300799999;   // 9999-12-31T23:59:59.999Z

// Milliseconds since the Unix epoch for "YYYY-MM-DDThh:mm:ss[.fraction]Z" (digits of the
// fraction past milliseconds are dropped); nothing for any other text or an invalid date.
std::optional<std::int64_t> FromIsoUtc(std::string_view text);

}  // namespace saves
