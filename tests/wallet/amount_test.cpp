/*
 * Checks an amount as text, as a number and as a key. Formatting is compared with a table of edge
 * values, and the other tests cover arithmetic, ordering, hashing and comparison with untyped
 * values. The rule behind most of them is that NaN has a fixed place in the order, so equality,
 * comparison and hash must agree on it.
 */
#include <any>
#include <limits>
#include <string>
#include <unordered_set>

#include <gtest/gtest.h>

#include "wallet/amount.h"

namespace wallet {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct CompactCase {
  double value;
  const char* text;
};

// Below a thousand whole units, truncated; above, the rounded value (ties to even) picks the
// suffix, so a value just below the next thousand moves up.
constexpr CompactCase kCompactTexts[] = {
    {0, "0"},
    {999.5, "999"},
    {999.6, "999"},
    {999.9, "999"},
    {1000, "1.00k"},
    {1234, "1.23k"},
    {999'499, "999.50k"},
    {999'500, "1.00M"},
    {999'999, "1.00M"},
    {1'235'000, "1.24M"},
    {2'500'000'000, "2.50B"},
    {1e24, "1.00Y"},
    {1e27, "1.00Aa"},
    {1e45, "1.00Gg"},
    {1e48, "Infinity"},
    {kInfinity, "Infinity"},
    {-0.5, "0"},
    {-5.7, "-5"},
    {-1500, "-1500"},
    {-1e12, "-2147483648"},  // saturates: whole units of a 32-bit integer
    {-kInfinity, "-2147483648"},
    {kNaN, "NaN"},
};

TEST(AmountTest, CompactTextFollowsTheTable) {
  // For example, 999'500 is 999.5 thousand, which rounds to the even 1000 and takes the M suffix,
  // while 999'499 rounds to 999 and keeps k.
  for (const auto& [value, text] : kCompactTexts) EXPECT_EQ(Amount(value).ToString(), text) << value;
}

TEST(AmountTest, ArithmeticKeepsTheNumber) {
  EXPECT_EQ(Amount(10) + Amount(2.5), Amount(12.5));
  EXPECT_EQ(Amount(10) - Amount(12), Amount(-2));
  EXPECT_EQ(Amount(10) * 1.5, Amount(15));
  EXPECT_EQ(Amount(10) / 4.0, Amount(2.5));
  // An amount converts to a plain double without a cast.
  const double plain = Amount(7);
  EXPECT_EQ(plain, 7.0);
}

TEST(AmountTest, NotANumberEqualsItselfAndSortsBelowEveryNumber) {
  const Amount nan(kNaN);
  // A raw double NaN would not equal itself.
  EXPECT_EQ(nan, Amount(kNaN));
  EXPECT_TRUE(nan.Equals(std::any(Amount(kNaN))));
  EXPECT_EQ(nan.CompareTo(Amount(kNaN)), 0);
  EXPECT_LT(nan.CompareTo(Amount(-kInfinity)), 0);
  EXPECT_GT(Amount(-kInfinity).CompareTo(nan), 0);
  EXPECT_TRUE(nan < Amount(0));
  EXPECT_FALSE(nan >= Amount(0));
  EXPECT_TRUE(Amount(0) >= nan);
  EXPECT_NE(nan, Amount(0));
  // Negating NaN changes its sign bit, not its meaning here: equal amounts must have equal hashes.
  EXPECT_EQ(std::hash<Amount>{}(nan), std::hash<Amount>{}(Amount(-kNaN)));
}

TEST(AmountTest, CompareToOrdersNumbersAndEqualCopies) {
  const Amount five(5);
  const Amount copy = five;
  EXPECT_EQ(five.CompareTo(five), 0);
  EXPECT_EQ(five.CompareTo(copy), 0);
  EXPECT_GT(Amount(6).CompareTo(five), 0);
  EXPECT_LT(Amount(4).CompareTo(five), 0);
  EXPECT_EQ(Amount(0.0).CompareTo(Amount(-0.0)), 0);
  EXPECT_TRUE(Amount(6) >= five);
  EXPECT_TRUE(five >= copy);
  // The two zeros compare equal, so they must also share a hash or the set would keep both.
  EXPECT_EQ(std::unordered_set<Amount>({Amount(0.0), Amount(-0.0)}).size(), 1u);
}

TEST(AmountTest, UntypedComparisonTakesAmountsOnly) {
  // An empty value sorts below any amount.
  EXPECT_EQ(Amount(3).CompareTo(std::any()), 1);
  EXPECT_GT(Amount(3).CompareTo(std::any(Amount(2))), 0);
  try {
    (void)Amount(3).CompareTo(std::any(std::string("3")));
    // Without this line the test would pass when nothing is thrown.
    ADD_FAILURE() << "a text compared";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Object must be of type Amount");
  }
  // Equals answers false for a foreign type where CompareTo throws, and it doesn't convert a
  // double.
  EXPECT_FALSE(Amount(3).Equals(std::any(3.0)));
  EXPECT_FALSE(Amount(3).Equals(std::any()));
}

}  // namespace
}  // namespace wallet
