/*
 * Reads two whole numbers from text such as "540x960" or "88,34" into a small struct. Both parsers
 * take the same strict path: split at the separator, check each half against the range, and give a
 * value when both halves pass. On failure `whyNot` gets a message quoting the rejected text; on
 * success it is left as it was.
 */
#include "app/window_options.h"

#include <charconv>

#include <fmt/core.h>

namespace vorpelquist {
namespace {

// A whole decimal number within [low, high] making up all of `text`.
std::optional<int> Number(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use and still reports success, so "12px" is
  // caught by the `end` check. A number too big for int comes back as an error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

// The two numbers of `text` on either side of `separator`.
std::optional<std::pair<int, int>> Pair(std::string_view text, char separator, int low, int high) {
  const auto at = text.find(separator);
  if (at == std::string_view::npos) return std::nullopt;
  // The split is at the first separator, so "1x2x3" leaves "2x3" for the second half, which Number
  // refuses.
  const auto first = Number(text.substr(0, at), low, high);
  const auto second = Number(text.substr(at + 1), low, high);
  if (!first || !second) return std::nullopt;
  return std::pair{*first, *second};
}

}  // namespace

std::optional<WindowSize> ParseWindowSize(std::string_view text, std::string& whyNot) {
  if (const auto size = Pair(text, 'x', kMinWindowUnits, kMaxWindowUnits)) return WindowSize{size->first, size->second};
  whyNot = fmt::format("the window size must be WIDTHxHEIGHT, each from {} to {}, e.g. 540x960, not \"{}\"",
                       kMinWindowUnits, kMaxWindowUnits, text);
  return std::nullopt;
}

std::optional<SafeAreaInsets> ParseSafeArea(std::string_view text, std::string& whyNot) {
  if (const auto insets = Pair(text, ',', 0, kMaxInsetPx)) return SafeAreaInsets{insets->first, insets->second};
  whyNot = fmt::format("the safe area must be TOP,BOTTOM in pixels, each from 0 to {}, e.g. 88,34, not \"{}\"",
                       kMaxInsetPx, text);
  return std::nullopt;
}

}  // namespace vorpelquist
