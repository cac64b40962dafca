#include "wallet/amount.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

namespace wallet {
namespace {

// Round half to even, whatever rounding mode the thread has.
double RoundHalfEven(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;
  if (fraction > 0.5) return floor + 1;
  if (fraction < 0.5) return floor;
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

// Truncation toward zero into a 32-bit integer, saturating at its ends.
int TruncateToInt(double value) {
  if (value <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

int Amount::CompareTo(Amount other) const {
  if (value < other.value) return -1;
  if (value > other.value) return 1;
  if (value == other.value) return 0;
  // At least one side is not a number.
  if (std::isnan(value)) return std::isnan(other.value) ? 0 : -1;
  return 1;
}

int Amount::CompareTo(const std::any& other) const {
  if (!other.has_value()) return 1;
  if (const auto* amount = std::any_cast<Amount>(&other)) return CompareTo(*amount);
  throw std::invalid_argument("Object must be of type Amount");
}

bool Amount::Equals(Amount other) const {
  return value == other.value || (std::isnan(value) && std::isnan(other.value));
}

bool Amount::Equals(const std::any& other) const {
  const auto* amount = std::any_cast<Amount>(&other);
  return amount && Equals(*amount);
}

std::size_t Amount::GetHashCode() const {
  // Equal amounts hash alike: every not-a-number as one, and -0 as 0.
  if (std::isnan(value)) return std::hash<double>{}(std::numeric_limits<double>::quiet_NaN());
  return std::hash<double>{}(value == 0 ? 0.0 : value);
}

std::string Amount::ToString() const {
  if (value < 1000) return std::to_string(TruncateToInt(value));
  // Not-a-number would never come below a thousand; infinity leaves the table like any huge value.
  if (std::isnan(value)) return "NaN";
  double scaled = value;
  std::size_t suffix = 0;
  // The rounded value decides, so 999 999 becomes 1.00M rather than 1000.00k.
  while (RoundHalfEven(scaled) >= 1000 && suffix < Postfixes.size()) {
    ++suffix;
    scaled /= 1000;
  }
  if (suffix >= Postfixes.size()) return "Infinity";
  return fmt::format("{:.2f}{}", RoundHalfEven(scaled * 100) / 100, Postfixes[suffix]);
}

}  // namespace wallet
