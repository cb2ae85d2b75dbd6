/*
 * Checks the number formatters and parsers with tables of values and exact texts. It covers the
 * shortest form that reads back, fixed decimals, two styles of dollar amount, and the parsing of
 * typed numbers. The sign is tested together with the rounding, because a small negative amount
 * must lose its minus once it rounds to zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "util/format.h"

using namespace crumbwise;

TEST(FormatShortest, ReadsBackAndMarksWholeValues) {
  // Whole values get ".0" up to 1e20, and from 1e21 an exponent is used; at the small end the
  // switch lies between 0.000001 and 1e-7. The sum 0.1 + 0.2 needs 17 digits to read back as the
  // same double.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {12, "12.0"},     {0.5, "0.5"},         {1000, "1000.0"}, {0.1 + 0.2, "0.30000000000000004"},
      {-1.25, "-1.25"}, {0.0, "0.0"},         {1e21, "1e+21"},  {1e20, "100000000000000000000.0"},
      {1e-7, "1e-7"},   {0.000001, "0.000001"}, {1000000, "1000000.0"}, {0.25, "0.25"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatShortest(c.value), c.text) << c.value;
}

TEST(FormatFixed, RoundsExactTiesAwayFromZeroAndOtherwiseToNearest) {
  // Only a value that binary holds exactly can be a tie: 0.125 is one and goes to 0.13. The double
  // for 1.005 lies slightly below it and gives 1.00, while the one for 99.995 lies slightly above
  // and gives 100.00.
  const struct {
    double value;
    int digits;
    const char* text;
  } cases[] = {
      {0.125, 2, "0.13"},  {2.5, 0, "3"},      {12.5, 0, "13"},   {-0.125, 2, "-0.13"}, {1.005, 2, "1.00"},
      {0.375, 2, "0.38"},  {3.5, 0, "4"},      {-2.5, 0, "-3"},   {9.995, 2, "9.99"},   {99.995, 2, "100.00"},
      {0.5, 0, "1"},       {1.0, 2, "1.00"},   {12.99 / 1000, 4, "0.0130"}, {1234.5, 2, "1234.50"},
      {0.0625, 3, "0.063"}, {999.5, 0, "1000"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatFixed(c.value, c.digits), c.text) << c.value << " @" << c.digits;
}

TEST(FormatMoney, DollarSignBeforeSign) {
  EXPECT_EQ(formatMoney(-1.25), "$-1.25");
  EXPECT_EQ(formatMoney(12.5), "$12.50");
  EXPECT_EQ(formatCurrency(1234.5), "$1,234.50");
  EXPECT_EQ(formatCurrency(-12), "-$12.00");
  EXPECT_EQ(formatCurrency(1234567.891), "$1,234,567.89");
  EXPECT_EQ(formatCurrency(0.004), "$0.00");
  EXPECT_EQ(formatCurrency(-0.004), "$0.00");
}

// What reaches a user: no "inf", "nan" or minus zero from any formatter, and a loss that rounds to
// zero is no loss.
TEST(FormatNumbers, NoInfinityNanOrMinusZero) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // The shortest form does not round, so -0.004 keeps its sign there and loses it at two decimals.
  // The last column follows the rounded text: -0.006 shows as -0.01 and counts as negative.
  const struct {
    double value;
    const char* shortest;
    const char* fixed2;
    const char* money;
    const char* currency;
    bool negative;
  } cases[] = {
      {kInf, "\u2014", "\u2014", "\u2014", "\u2014", false},
      {-kInf, "\u2014", "\u2014", "\u2014", "\u2014", false},
      {std::nan(""), "\u2014", "\u2014", "\u2014", "\u2014", false},
      {-0.0, "0.0", "0.00", "$0.00", "$0.00", false},
      {-0.004, "-0.004", "0.00", "$0.00", "$0.00", false},
      {-0.0049999, "-0.0049999", "0.00", "$0.00", "$0.00", false},
      {-0.006, "-0.006", "-0.01", "$-0.01", "-$0.01", true},
      {-1e-320, "-1e-320", "0.00", "$0.00", "$0.00", false},
      {0.004, "0.004", "0.00", "$0.00", "$0.00", false},
      {-12.5, "-12.5", "-12.50", "$-12.50", "-$12.50", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatShortest(c.value), c.shortest) << c.value;
    EXPECT_EQ(formatFixed(c.value, 2), c.fixed2) << c.value;
    EXPECT_EQ(formatMoney(c.value), c.money) << c.value;
    EXPECT_EQ(formatCurrency(c.value), c.currency) << c.value;
    EXPECT_EQ(showsNegative(c.value), c.negative) << c.value;
  }
  EXPECT_EQ(formatFixed(-0.4, 0), "0");
  // A tie goes away from zero, so -0.5 becomes -1, while -0.4 becomes a zero without a sign.
  EXPECT_EQ(formatFixed(-0.5, 0), "-1");
  EXPECT_FALSE(showsNegative(-0.4, 0));
  // Stored JSON keeps every double as it is.
  std::string stored;
  // Unlike formatShortest, which gives "0.0" for this value, the appending form keeps the minus
  // sign.
  appendShortest(stored, -0.0);
  EXPECT_EQ(stored, "-0.0");
}

TEST(ParseNumbers, AcceptsPlainNumbersOnly) {
  // Surrounding spaces are accepted, but the rest must be a number to its end, so "12abc" fails.
  // "1e400" is well formed but exceeds the range of a double.
  const struct {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"12.99", true, 12.99}, {" 5 ", true, 5},  {".5", true, 0.5}, {"1e3", true, 1000}, {"-2", true, -2},
      {"", false, 0},         {"abc", false, 0}, {"1.2.3", false, 0}, {"inf", false, 0}, {"nan", false, 0},
      {"1e400", false, 0},    {"0x10", false, 0}, {"12abc", false, 0},
  };
  for (const auto& c : cases) {
    double v = -99;
    EXPECT_EQ(parseDouble(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
  long long n = 0;
  EXPECT_TRUE(parseInt(" 12 ", n));
  EXPECT_EQ(n, 12);
  // A whole value written with decimals is still refused as an integer.
  EXPECT_FALSE(parseInt("12.0", n));
  EXPECT_FALSE(parseInt("dozen", n));
}
