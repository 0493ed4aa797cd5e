/*
 * Pins down a decimal number type that remembers its scale, the count of digits after the point,
 * and holds up to 28 digits. The cases go from text to value and back, then through arithmetic,
 * float conversion, rounding and comparison. Results are mostly compared as text because equality
 * ignores scale and would not notice a lost zero. The Try methods, Parse, FromFloat and ToInteger
 * report failure with an empty result, while the plain operators throw DecimalError.
 */
#include <gtest/gtest.h>

#include "CommaDecimalLocale.h"
#include "core/Decimal.h"

namespace Velmora {
namespace {

// Dereferences the parse result unchecked, so give it only valid texts with a point as separator.
Decimal D(const char* text) { return *Decimal::Parse(text); }

// Trailing zeros count as scale and survive ("1.50"), while leading zeros and a plus sign are
// dropped. A separator with no digits after it adds no scale, so "12," is written "12".
TEST(Decimal, ParsesAndWritesKeepingScale) {
  struct Case {
    const char* text;
    char separator;
    const char* written;
  } cases[] = {
      {"0", '.', "0"},        {"0.0", '.', "0.0"},     {"1.50", '.', "1.50"},   {"-3.20", '.', "-3.20"},
      {"1235,00", ',', "1235.00"}, {",5", ',', "0.5"}, {"12,", ',', "12"},      {"+7", '.', "7"},
      {"0.05", '.', "0.05"},  {"000123", '.', "123"},
  };
  for (const auto& c : cases) {
    auto value = Decimal::Parse(c.text, c.separator);
    ASSERT_TRUE(value) << c.text;
    EXPECT_EQ(value->ToString(), c.written) << c.text;
  }
}

TEST(Decimal, RejectsTextOutsideTheFormat) {
  // The separator here is a comma, so the point in "1.2" is refused, and "1.000,5" shows that
  // grouping is not accepted either. The long text on the next line has 29 digits, one too many.
  for (const char* text : {"", "-", ",", "1.2", "1,2,3", " 1", "1 ", "1.000,5", "abc", "1e5",
                           "12345678901234567890123456789"}) {
    EXPECT_FALSE(Decimal::Parse(text, ',')) << text;
  }
}

TEST(Decimal, MultiplicationAddsScales) {
  EXPECT_EQ((D("1.50") * D("100")).ToString(), "150.00");
  // Zero keeps its scale too: 1 + 0 places gives "0.0", not "0".
  EXPECT_EQ((D("0.0") * D("100")).ToString(), "0.0");
  EXPECT_EQ((D("12.35") * D("100")).ToString(), "1235.00");
  EXPECT_EQ((D("-2.5") * D("0.5")).ToString(), "-1.25");
}

// An exact quotient keeps the dividend's spare zeros where it can (150.00 / 100 is 1.50) and grows
// only the digits it needs (1235 / 100 is 12.35). An endless one stops at 28 digits with the last
// one rounded, so 2 / 3 ends in 7.
TEST(Decimal, DivisionKeepsScaleWhenExactAndAddsDigitsOtherwise) {
  struct Case {
    const char* a;
    const char* b;
    const char* q;
  } cases[] = {
      {"1235", "100", "12.35"},   {"1235.00", "100", "12.35"}, {"150.00", "100", "1.50"},
      {"0.0", "100", "0.0"},      {"1", "0.01", "100"},        {"1", "3", "0.3333333333333333333333333333"},
      {"2", "3", "0.6666666666666666666666666667"},            {"10", "3", "3.333333333333333333333333333"},
      {"-7", "2", "-3.5"},        {"1", "8", "0.125"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ((D(c.a) / D(c.b)).ToString(), c.q) << c.a << " / " << c.b;
  }
  EXPECT_FALSE(D("1").TryDivide(D("0")));
}

// The larger scale of the two operands wins, even when the result is zero: 1 - 1.00 is "0.00".
TEST(Decimal, AdditionAlignsScales) {
  EXPECT_EQ((D("1.5") + D("2.25")).ToString(), "3.75");
  EXPECT_EQ((D("1.50") + D("2")).ToString(), "3.50");
  EXPECT_EQ((D("1") - D("1.00")).ToString(), "0.00");
}

TEST(Decimal, FloatConversionRoundsToSevenSignificantDigits) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {13.99f, "13.99"}, {0.1f, "0.1"},     {1.5f, "1.5"},          {100.0f, "100"},       {0.0f, "0"},
      {-3.2f, "-3.2"},   {12.345f, "12.345"}, {1234567.8f, "1234568"}, {1e10f, "10000000000"}, {0.3f, "0.3"},
  };
  for (const auto& c : cases) {
    auto value = Decimal::FromFloat(c.value);
    ASSERT_TRUE(value) << c.value;
    EXPECT_EQ(value->ToString(), c.text) << c.value;
  }
  EXPECT_FALSE(Decimal::FromFloat(std::numeric_limits<float>::infinity()));
  EXPECT_FALSE(Decimal::FromFloat(std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FALSE(Decimal::FromFloat(3e38f));  // beyond 28 digits
}

// The two modes part only on an exact half: 2.5 gives 2 or 3, but 2.51 gives 3 both ways. The sign
// does not change the rule, so -2.5 gives -2 or -3.
TEST(Decimal, RoundsToIntegerBothWays) {
  struct Case {
    const char* value;
    std::int64_t even;
    std::int64_t away;
  } cases[] = {
      {"0.5", 0, 1},   {"1.5", 2, 2},    {"2.5", 2, 3},   {"-0.5", 0, -1}, {"-2.5", -2, -3},
      {"1234.5", 1234, 1235}, {"1235.0", 1235, 1235}, {"-0.005", 0, 0}, {"2.51", 3, 3}, {"-2.49", -2, -2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(*D(c.value).ToInteger(Rounding::HalfToEven), c.even) << c.value;
    EXPECT_EQ(*D(c.value).ToInteger(Rounding::HalfAwayFromZero), c.away) << c.value;
  }
  EXPECT_EQ(D("1.005").Round(2, Rounding::HalfToEven).ToString(), "1.00");
  EXPECT_EQ(D("1.005").Round(2, Rounding::HalfAwayFromZero).ToString(), "1.01");
  // Asking for more places than the value has leaves it as it is; no zeros are added.
  EXPECT_EQ(D("1.5").Round(2, Rounding::HalfToEven).ToString(), "1.5");
}

TEST(Decimal, ReportsOverflowInsteadOfWrapping) {
  const Decimal big = D("999999999999999999999999999");  // 27 digits
  // 27 digits times 1000 needs 30, over the limit of 28.
  EXPECT_FALSE(big.TryMultiply(D("1000")));
  EXPECT_FALSE(D("9999999999999999999999999999").TryAdd(D("1")));
  EXPECT_THROW(big * big, DecimalError);
  // 18 significant digits times 18 stays exact where it fits.
  EXPECT_EQ((D("123456789.012345678") * D("1")).ToString(), "123456789.012345678");
  // The product is about 1.5e34, and with no fraction digits to give up it cannot be shortened to
  // fit.
  EXPECT_FALSE(D("123456789012345678").TryMultiply(D("123456789012345678")));
  // Fits the decimal but not the 64-bit integer, whose largest value is about 9.22e18.
  EXPECT_FALSE(D("9223372036854775808000").ToInteger(Rounding::HalfToEven));
}

TEST(Decimal, ComparesValuesNotTexts) {
  EXPECT_EQ(D("1.5"), D("1.50"));
  EXPECT_LT(D("-1"), D("0.0"));
  EXPECT_GT(D("12.35"), D("12.349"));
}

TEST(Decimal, FloatAndDoubleIgnoreTheProcessNumberFormat) {
  Testing::CommaDecimalLocale comma;
  if (!comma.Available()) GTEST_SKIP() << "no locale with a decimal comma on this machine";
  // 18.5 and -0.25 are exact in binary, so plain equality is enough here.
  EXPECT_EQ(Decimal::Parse("18.50")->ToFloat(), 18.5f);
  EXPECT_EQ(Decimal::Parse("-0.25")->ToDouble(), -0.25);
}

}  // namespace
}  // namespace Velmora
