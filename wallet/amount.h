#pragma once

#include <any>
#include <array>
#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace wallet {

// A quantity of money: one 64-bit floating-point number, converted to and from numbers freely.
class Amount {
 public:
  // Text suffixes by power of 1000: "" for units, "k" for thousands, ... "Gg" for 1000^15.
  static constexpr std::array<std::string_view, 16> Postfixes{"",   "k",  "M",  "B",  "T",  "P",  "E",  "Z",
                                                              "Y",  "Aa", "Bb", "Cc", "Dd", "Ee", "Ff", "Gg"};

  constexpr Amount() = default;
  constexpr Amount(int value) : value(value) {}     // NOLINT: amounts read as plain numbers
  constexpr Amount(double value) : value(value) {}  // NOLINT
  constexpr operator double() const { return value; }  // NOLINT

  friend constexpr Amount operator+(Amount a, Amount b) { return Amount(a.value + b.value); }
  friend constexpr Amount operator-(Amount a, Amount b) { return Amount(a.value - b.value); }
  friend constexpr Amount operator*(Amount a, double factor) { return Amount(a.value * factor); }
  friend constexpr Amount operator/(Amount a, double divisor) { return Amount(a.value / divisor); }
  Amount& operator+=(Amount other) { return *this = *this + other; }
  Amount& operator-=(Amount other) { return *this = *this - other; }

  // The numbers exactly, except that a not-a-number equals itself.
  friend bool operator==(Amount a, Amount b) { return a.Equals(b); }
  // The floating-point total order used for sorting: not-a-number below every number.
  friend std::weak_ordering operator<=>(Amount a, Amount b) { return a.CompareTo(b) <=> 0; }

  // Negative, zero or positive as this is below, equal to or above `other` in the order above.
  int CompareTo(Amount other) const;
  // As CompareTo(Amount) for an Amount; 1 for an empty value; std::invalid_argument for anything else.
  int CompareTo(const std::any& other) const;
  bool Equals(Amount other) const;
  bool Equals(const std::any& other) const;
  std::size_t GetHashCode() const;

  // The compact text: whole units below 1000 ("999"), else two decimals and a suffix ("1.23k",
  // "4.56M"), "Infinity" past the last suffix.
  std::string ToString() const;

 private:
  double value = 0;
};

}  // namespace wallet

template <>
struct std::hash<wallet::Amount> {
  std::size_t operator()(wallet::Amount amount) const { return amount.GetHashCode(); }
};
