/*
 * Checks how euro amounts become Spanish-style text and whole cents. Decimals, floats and cent
 * counts share one text form: at least two integer digits, a decimal comma and the sign in front.
 * Text rounds halves away from zero, but euros to cents rounds them to even, so neither conversion
 * can replace the other.
 */
#include <gtest/gtest.h>

#include "core/Money.h"

namespace Velmora {
namespace {

// An amount that rounds to zero loses its sign: -0.001 reads "00,00 €".
TEST(Money, FormatsEsEsWithTwoIntegerDigitsAndRoundsHalfAway) {
  struct Case {
    const char* amount;
    const char* text;
  } cases[] = {
      {"5.5", "05,50 €"},     {"1234.5", "1234,50 €"}, {"-3.2", "-03,20 €"}, {"0", "00,00 €"},
      {"0.005", "00,01 €"},   {"-0.005", "-00,01 €"},  {"12.345", "12,35 €"}, {"99.995", "100,00 €"},
      {"-0.001", "00,00 €"},  {"1234567.891", "1234567,89 €"}, {"0.0", "00,00 €"}, {"7", "07,00 €"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatMoney(*Decimal::Parse(c.amount)), c.text) << c.amount;
  }
}

TEST(Money, FloatAmountsAreTakenAtSevenSignificantDigits) {
  EXPECT_EQ(FormatMoney(13.99f), "13,99 €");
  EXPECT_EQ(FormatMoney(0.285f), "00,29 €");  // 0.285 as a decimal, not 0.28499999
  EXPECT_EQ(FormatMoney(-5.0f), "-05,00 €");
}

TEST(Money, WholeCentsShowAsEuros) {
  EXPECT_EQ(FormatCents(905), "09,05 €");
  EXPECT_EQ(FormatCents(0), "00,00 €");
  EXPECT_EQ(FormatCents(-15050), "-150,50 €");
  EXPECT_EQ(FormatCents(2147483647), "21474836,47 €");
}

TEST(Money, CentsOfAFloatAmountGoHalfToEven) {
  EXPECT_EQ(EurosToCentsHalfEven(9.5f), 950);
  EXPECT_EQ(EurosToCentsHalfEven(3.0f), 300);
  // 12.5 cents go down to the even 12, while 13.5 go up to the even 14.
  EXPECT_EQ(EurosToCentsHalfEven(0.125f), 12);
  EXPECT_EQ(EurosToCentsHalfEven(0.135f), 14);
  EXPECT_EQ(EurosToCentsHalfEven(-0.125f), -12);
}

}  // namespace
}  // namespace Velmora
