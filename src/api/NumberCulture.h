#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Decimal.h"

namespace Velmora {

// The number format of a culture as the forms use it for amounts: a decimal
// separator and no digit grouping.
struct NumberCulture {
  std::string name;
  char decimalSeparator = '.';

  // es-ES: decimal comma, no grouping.
  static NumberCulture SpanishSpain();

  std::string Format(const Decimal& value) const { return value.ToString(decimalSeparator); }
  std::optional<Decimal> Parse(std::string_view text) const { return Decimal::Parse(text, decimalSeparator); }
};

}  // namespace Velmora
