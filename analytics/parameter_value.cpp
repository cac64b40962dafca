#include "analytics/parameter_value.h"

#include <locale>
#include <sstream>
#include <stdexcept>

#include <fmt/core.h>

namespace analytics {
namespace {

constexpr std::size_t kMaxDecimalCharacters = 64;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// For "-12.50", i skips the sign, stops at the '.' at index 3, then must pass at least one digit
// to reach the end. "-", ".5", "5." and "+5" are refused.
bool IsDecimalText(std::string_view text) {
  if (text.empty() || text.size() > kMaxDecimalCharacters) return false;
  std::size_t i = text[0] == '-' ? 1 : 0;
  const std::size_t integerStart = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  if (i == integerStart) return false;
  if (i == text.size()) return true;
  if (text[i] != '.') return false;
  const std::size_t fractionStart = ++i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i == text.size() && i > fractionStart;
}

}  // namespace

Decimal::Decimal(std::string_view text) : text(text) {
  if (!IsDecimalText(text))
    throw std::invalid_argument("Not a decimal number: \"" + std::string(text.substr(0, kMaxDecimalCharacters)) + "\"");
}

double Decimal::ToDouble() const {
  // The text is plain digits: the classic locale reads it as written, whatever the process's.
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
  return value;
}

std::string ParameterValue::ToString() const {
  return std::visit(
      [](const auto& held) -> std::string {
        using Held = std::decay_t<decltype(held)>;
        // Text-backed types are returned as held; only the four number types reach fmt, whose
        // plain {} ignores the locale.
        if constexpr (std::is_same_v<Held, std::string>)
          return held;
        else if constexpr (std::is_same_v<Held, Decimal> || std::is_same_v<Held, ObjectValue>)
          return held.ToString();
        else
          return fmt::format("{}", held);
      },
      value);
}

}  // namespace analytics
