/*
 * Pins down how event parameters are collected, how each kind of value is written as text, and
 * which texts make a Decimal.
 */
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analytics/parameters.h"

namespace analytics {
namespace {

TEST(ParametersTest, AKeyAddedAgainKeepsItsPlaceAndTakesTheNewValue) {
  const auto parameters = Parameters::Value().Add("level", 5).Add("attempt", 1).Add("level", 6).Add("result", "Win");
  const ParameterMap expected{{"level", 6}, {"attempt", 1}, {"result", "Win"}};
  EXPECT_EQ(parameters.Dictionary(), expected);
  EXPECT_TRUE(Parameters::Value().Dictionary().empty());
}

TEST(ParametersTest, EachKindOfValueHasAnInvariantTextForm) {
  struct Case {
    ParameterValue value;
    std::string text;
  };
  // The long lies outside the 32-bit range, the float 0.1 must not show the digits it gains when
  // widened to double, and the Decimal keeps its trailing zero.
  const Case cases[] = {
      {5, "5"},
      {std::int64_t{-9'000'000'000}, "-9000000000"},
      {42.5F, "42.5"},
      {0.1F, "0.1"},
      {0.1, "0.1"},
      {1e20, "1e+20"},
      {Decimal("-12.50"), "-12.50"},
      {"Win", "Win"},
      {ObjectValue("True"), "True"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.ToString(), c.text);
}

TEST(ParametersTest, ADecimalIsPlainDigitsWithAnOptionalSignAndFraction) {
  for (const char* good : {"0", "4.99", "-12.50", "1234567890123456789.000001"})
    EXPECT_EQ(Decimal(good).ToString(), good);
  EXPECT_DOUBLE_EQ(Decimal("4.99").ToDouble(), 4.99);
  for (const char* bad : {"", "-", "4.", ".5", "1e5", "4,99", " 1", "1 ", "+1", "0x10", "nan"})
    EXPECT_THROW(Decimal{bad}, std::invalid_argument) << '"' << bad << '"';
  // Digits alone are not enough: a text of 65 nines is refused for its length.
  EXPECT_THROW(Decimal(std::string(65, '9')), std::invalid_argument);
}

}  // namespace
}  // namespace analytics
