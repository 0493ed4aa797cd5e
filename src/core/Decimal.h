#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Velmora {

__extension__ typedef __int128 Int128;

enum class Rounding { HalfToEven, HalfAwayFromZero };

// Thrown only by the operators; the Try* forms report the same failures as
// an empty result.
class DecimalError : public std::overflow_error {
 public:
  using std::overflow_error::overflow_error;
};

// An exact decimal number: a signed integer mantissa of up to 28 digits and a
// scale (digits after the point, 0 to 28). The scale is part of the value's
// text: 1.50 stays "1.50". Products add scales, sums align them, quotients keep
// the scale of dividend minus divisor when exact and add digits until they are.
class Decimal {
 public:
  static constexpr int kMaxScale = 28;

  Decimal() = default;
  static Decimal FromInteger(std::int64_t value);
  // mantissa / 10^scale; empty when out of range.
  static std::optional<Decimal> FromParts(Int128 mantissa, int scale);
  // The float rounded to 7 significant digits, trailing zeros dropped
  // (13.99f gives 13.99). Empty for NaN, infinities and values out of range.
  static std::optional<Decimal> FromFloat(float value);
  // Optional sign, digits, optional separator and digits; no grouping, no
  // blanks. Trailing zeros are kept in the scale.
  static std::optional<Decimal> Parse(std::string_view text, char decimalSeparator = '.');

  std::string ToString(char decimalSeparator = '.') const;
  float ToFloat() const;
  double ToDouble() const;

  Int128 Mantissa() const { return _mantissa; }
  int Scale() const { return _scale; }
  bool IsZero() const { return _mantissa == 0; }
  bool IsNegative() const { return _mantissa < 0; }

  std::optional<Decimal> TryAdd(const Decimal& other) const;
  std::optional<Decimal> TrySubtract(const Decimal& other) const;
  std::optional<Decimal> TryMultiply(const Decimal& other) const;
  std::optional<Decimal> TryDivide(const Decimal& other) const;  // empty on division by zero too

  Decimal operator-() const;
  Decimal operator+(const Decimal& other) const;
  Decimal operator-(const Decimal& other) const;
  Decimal operator*(const Decimal& other) const;
  Decimal operator/(const Decimal& other) const;

  // Rounds to at most `decimals` digits after the point; a smaller scale is kept.
  Decimal Round(int decimals, Rounding mode) const;
  // Rounds to a whole number; empty when it does not fit 64 bits.
  std::optional<std::int64_t> ToInteger(Rounding mode) const;

  // Compares values, not texts: 1.5 == 1.50.
  std::strong_ordering operator<=>(const Decimal& other) const;
  bool operator==(const Decimal& other) const { return (*this <=> other) == 0; }

 private:
  Decimal(Int128 mantissa, int scale) : _mantissa(mantissa), _scale(scale) {}
  static std::optional<Decimal> Normalized(Int128 mantissa, int scale);

  Int128 _mantissa = 0;
  int _scale = 0;
};

}  // namespace Velmora
