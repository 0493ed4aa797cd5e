#pragma once

#include <cstdint>
#include <string>

#include "core/Decimal.h"

namespace Velmora {

// Amounts as the driver sees them, es-ES: at least two integer digits, two
// decimals rounded half away from zero, decimal comma, no grouping, then
// " €" (5.5 gives "05,50 €", -3.2 gives "-03,20 €").
std::string FormatMoney(const Decimal& amount);

// The same for an amount held as a float, taken at 7 significant digits.
std::string FormatMoney(float amount);

// The same for a whole number of euro cents (905 gives "09,05 €").
std::string FormatCents(std::int64_t cents);

// Whole euro cents of an amount, halves to the even cent.
std::int64_t EurosToCentsHalfEven(float euros);

}  // namespace Velmora
