/*
 * Turns amounts into es-ES euro text and floats into whole cents; the float and cent forms convert
 * to Decimal and share one formatter.
 */
#include "core/Money.h"

namespace Velmora {

std::string FormatMoney(const Decimal& amount) {
  Decimal rounded = amount.Round(2, Rounding::HalfAwayFromZero);
  // Adding a zero of scale 2 aligns the value to exactly two decimals.
  rounded = rounded.TryAdd(*Decimal::FromParts(0, 2)).value_or(rounded);
  std::string text = rounded.ToString(',');
  const std::size_t digitsStart = text[0] == '-' ? 1 : 0;
  // 7 has become "7,00", with one digit before the comma, so a zero goes in after any sign:
  // "07,00".
  if (text.find(',') - digitsStart < 2) text.insert(digitsStart, 1, '0');
  return text + " €";
}

std::string FormatMoney(float amount) { return FormatMoney(Decimal::FromFloat(amount).value_or(Decimal())); }

std::string FormatCents(std::int64_t cents) {
  return FormatMoney(Decimal::FromInteger(cents) / Decimal::FromInteger(100));
}

// 0.125 makes 12.5 cents and gives 12; NaN gives 0.
std::int64_t EurosToCentsHalfEven(float euros) {
  const Decimal value = Decimal::FromFloat(euros).value_or(Decimal());
  const auto cents = value.TryMultiply(Decimal::FromInteger(100));
  if (!cents) return 0;
  return cents->ToInteger(Rounding::HalfToEven).value_or(0);
}

}  // namespace Velmora
