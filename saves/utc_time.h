#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace saves {

// ISO 8601 UTC text for milliseconds since the Unix epoch: "2026-12-01T10:00:00Z", with
// ".mmm" before the "Z" when the milliseconds are not zero.
std::string ToIsoUtc(std::int64_t milliseconds);

// Milliseconds since the Unix epoch for "YYYY-MM-DDThh:mm:ss[.fraction]Z" (digits of the
// fraction past milliseconds are dropped); nothing for any other text or an invalid date.
std::optional<std::int64_t> FromIsoUtc(std::string_view text);

}  // namespace saves
