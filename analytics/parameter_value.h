#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace analytics {

// An exact decimal number, kept as its invariant text ("-12.50"): money amounts reach the
// services digit for digit, and the ones that take a binary number get the nearest double.
class Decimal {
 public:
  // Throws std::invalid_argument unless `text` is an optional '-', digits, and optionally a '.'
  // and more digits (at most 64 characters in all).
  explicit Decimal(std::string_view text);

  const std::string& ToString() const { return text; }
  double ToDouble() const;
  bool operator==(const Decimal&) const = default;

 private:
  std::string text;
};

// A value of a kind the services have no form of their own for, known by its text form.
class ObjectValue {
 public:
  explicit ObjectValue(std::string text) : text(std::move(text)) {}
  const std::string& ToString() const { return text; }
  bool operator==(const ObjectValue&) const = default;

 private:
  std::string text;
};

// One event parameter's value: an int, a long, a float, a double, a decimal, a text, or any other
// object by its text form. Truth values are not numbers here: say what they mean as an
// ObjectValue or a text.
class ParameterValue {
 public:
  using Variant = std::variant<std::int32_t, std::int64_t, float, double, Decimal, std::string, ObjectValue>;

  ParameterValue(std::int32_t value) : value(value) {}  // NOLINT: values convert as they are written
  ParameterValue(std::int64_t value) : value(value) {}  // NOLINT
  ParameterValue(float value) : value(value) {}          // NOLINT
  ParameterValue(double value) : value(value) {}         // NOLINT
  ParameterValue(Decimal value) : value(std::move(value)) {}      // NOLINT
  ParameterValue(std::string value) : value(std::move(value)) {}  // NOLINT
  ParameterValue(const char* value) : value(std::string(value)) {}  // NOLINT
  ParameterValue(ObjectValue value) : value(std::move(value)) {}  // NOLINT
  ParameterValue(bool) = delete;

  const Variant& get() const { return value; }
  // Invariant and shortest: 5, 42.5, 0.1, 1e+20, the decimal's own text, the text itself.
  std::string ToString() const;
  bool operator==(const ParameterValue&) const = default;

 private:
  Variant value;
};

}  // namespace analytics
