/*
 * Does exact decimal arithmetic on a 128-bit integer mantissa and a count of decimals, the scale:
 * mantissa 1850 with scale 2 is 18.50. The Try methods bring operands to a common form, compute on
 * integers and pass the raw result to Normalized, which fits it into the allowed range or gives
 * nullopt. The operators wrap them and throw DecimalError instead. Equal values may have different
 * scales, and ToString shows the scale as it is.
 */
#include "core/Decimal.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Velmora {
namespace {

// 39 entries hold 10^0 to 10^38, the largest power of ten that a signed 128-bit integer can hold.
constexpr std::array<Int128, 39> MakePowers() {
  std::array<Int128, 39> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}
constexpr auto kPow10 = MakePowers();
constexpr Int128 kLimit = kPow10[28];  // mantissas stay strictly below 10^28

Int128 Abs(Int128 v) { return v < 0 ? -v : v; }

// Divides by 10^digits, rounding the dropped part.
Int128 DropDigits(Int128 value, int digits, Rounding mode) {
  if (digits <= 0) return value;
  // No 128-bit value reaches half of 10^39, so dropping that many digits rounds to 0 in either
  // mode.
  if (digits > 38) return 0;
  const Int128 divisor = kPow10[static_cast<std::size_t>(digits)];
  const bool negative = value < 0;
  // Rounding the magnitude and restoring the sign at the end treats 2.5 and -2.5 alike.
  Int128 magnitude = Abs(value);
  Int128 quotient = magnitude / divisor;
  Int128 remainder = magnitude % divisor;
  Int128 twice = remainder * 2;  // fits for digits <= 37
  bool up;
  if (digits == 38) {
    // 2 * remainder could overflow; compare against half instead.
    Int128 half = divisor / 2;
    up = remainder > half || (remainder == half && (mode == Rounding::HalfAwayFromZero || (quotient % 2) != 0));
  } else if (twice > divisor) {
    up = true;
  } else if (twice == divisor) {
    // An exact half: dropping one digit from 25 leaves quotient 2, which becomes 3 with
    // HalfAwayFromZero and otherwise stays at the even 2. 35 becomes 4 both ways.
    up = mode == Rounding::HalfAwayFromZero || (quotient % 2) != 0;
  } else {
    up = false;
  }
  if (up) ++quotient;
  return negative ? -quotient : quotient;
}

bool MulOverflows(Int128 a, Int128 b, Int128& out) { return __builtin_mul_overflow(a, b, &out); }

// Returns true on failure, like the builtin behind MulOverflows. The value is passed by copy, so
// out may be the same variable.
bool ScaleUp(Int128 value, int digits, Int128& out) {
  if (digits == 0) {
    out = value;
    return false;
  }
  if (digits > 38) return true;
  return MulOverflows(value, kPow10[static_cast<std::size_t>(digits)], out);
}

}  // namespace

std::optional<Decimal> Decimal::Normalized(Int128 mantissa, int scale) {
  // The condition is tested again after each digit because rounding up can add one back: 29 nines
  // with scale 2 become 10^28 with scale 1, still too large, and then 10^27 with scale 0.
  while (scale > kMaxScale || (Abs(mantissa) >= kLimit && scale > 0)) {
    mantissa = DropDigits(mantissa, 1, Rounding::HalfToEven);
    --scale;
  }
  // A mantissa still too large has no decimals left to give up, so the number does not fit.
  if (Abs(mantissa) >= kLimit || scale < 0) return std::nullopt;
  return Decimal(mantissa, scale);
}

Decimal Decimal::FromInteger(std::int64_t value) { return Decimal(value, 0); }

std::optional<Decimal> Decimal::FromParts(Int128 mantissa, int scale) {
  // Unlike Normalized, this refuses parts that are out of range and never rounds them.
  if (scale < 0 || scale > kMaxScale || Abs(mantissa) >= kLimit) return std::nullopt;
  return Decimal(mantissa, scale);
}

std::optional<Decimal> Decimal::FromFloat(float value) {
  if (!std::isfinite(value)) return std::nullopt;
  if (value == 0.0f) return Decimal();
  // Seven significant digits, correctly rounded from the float's exact value.
  const std::string text = fmt::format("{:.6e}", static_cast<double>(value));
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return std::nullopt;
  Int128 mantissa = 0;
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] >= '0' && text[i] <= '9') mantissa = mantissa * 10 + (text[i] - '0');
  }
  if (text[0] == '-') mantissa = -mantissa;
  const int exponent = std::atoi(text.c_str() + e + 1);
  // The text has six decimals, so its digits read as an integer are 10^6 too large. 0.1f prints as
  // 1.000000e-01, giving mantissa 1000000 and scale 7, which the last loop shortens to 1 and scale
  // 1.
  int scale = 6 - exponent;
  if (scale < 0) {
    if (ScaleUp(mantissa, -scale, mantissa)) return std::nullopt;
    scale = 0;
  }
  // Very small values are rounded to the finest scale and may become 0; the loop below then brings
  // their scale down to 0.
  if (scale > kMaxScale) {
    mantissa = DropDigits(mantissa, scale - kMaxScale, Rounding::HalfToEven);
    scale = kMaxScale;
  }
  while (scale > 0 && mantissa % 10 == 0) {
    mantissa /= 10;
    --scale;
  }
  return FromParts(mantissa, scale);
}

std::optional<Decimal> Decimal::Parse(std::string_view text, char decimalSeparator) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  Int128 mantissa = 0;
  int scale = 0;
  int digits = 0;
  bool inFraction = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    // A second separator fails the digit test below. Either side of the separator may be empty, so
    // ".5" and "5." both parse.
    if (c == decimalSeparator && !inFraction) {
      inFraction = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    // Leading zeros are not counted. Stopping at 28 digits keeps the mantissa under kLimit and far
    // from overflow.
    if (mantissa != 0 || c != '0') ++digits;
    if (digits > 28) return std::nullopt;
    mantissa = mantissa * 10 + (c - '0');
    if (inFraction) ++scale;
    if (scale > kMaxScale) return std::nullopt;
  }
  // Refuses texts such as "-" or a lone separator, which pass the loop without a digit.
  const bool anyDigit = text.find_first_of("0123456789") != std::string_view::npos;
  if (!anyDigit) return std::nullopt;
  return FromParts(negative ? -mantissa : mantissa, scale);
}

std::string Decimal::ToString(char decimalSeparator) const {
  Int128 magnitude = Abs(_mantissa);
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
    magnitude /= 10;
  } while (magnitude != 0);
  if (_scale > 0) {
    if (digits.size() <= static_cast<std::size_t>(_scale)) {
      // Pads so that one digit stands before the separator: mantissa 5 with scale 2 becomes "005"
      // and then "0.05".
      digits.insert(0, static_cast<std::size_t>(_scale) - digits.size() + 1, '0');
    }
    digits.insert(digits.size() - static_cast<std::size_t>(_scale), 1, decimalSeparator);
  }
  if (_mantissa < 0) digits.insert(digits.begin(), '-');
  return digits;
}

// from_chars, not strtod: the process's number format may use a decimal
// comma (the Qt front end takes the user's), and "18.50" would read as 18.
double Decimal::ToDouble() const {
  const std::string text = ToString('.');
  double out = 0;
  std::from_chars(text.data(), text.data() + text.size(), out);
  return out;
}

float Decimal::ToFloat() const {
  const std::string text = ToString('.');
  float out = 0;
  std::from_chars(text.data(), text.data() + text.size(), out);
  return out;
}

std::optional<Decimal> Decimal::TryAdd(const Decimal& other) const {
  // Both mantissas are raised to the finer scale: 1.5 + 0.25 is 150 + 25 = 175 with scale 2. If
  // one no longer fits in 128 bits, the result is nullopt.
  const int scale = _scale > other._scale ? _scale : other._scale;
  Int128 a = 0, b = 0, sum = 0;
  if (ScaleUp(_mantissa, scale - _scale, a) || ScaleUp(other._mantissa, scale - other._scale, b)) return std::nullopt;
  if (__builtin_add_overflow(a, b, &sum)) return std::nullopt;
  return Normalized(sum, scale);
}

std::optional<Decimal> Decimal::TrySubtract(const Decimal& other) const { return TryAdd(-other); }

std::optional<Decimal> Decimal::TryMultiply(const Decimal& other) const {
  Int128 product = 0;
  if (MulOverflows(_mantissa, other._mantissa, product)) return std::nullopt;
  return Normalized(product, _scale + other._scale);
}

std::optional<Decimal> Decimal::TryDivide(const Decimal& other) const {
  if (other._mantissa == 0) return std::nullopt;
  const bool negative = (_mantissa < 0) != (other._mantissa < 0);
  Int128 numerator = Abs(_mantissa);
  const Int128 divisor = Abs(other._mantissa);
  int scale = _scale - other._scale;
  // The divisor has more decimals than the dividend, so the numerator is enlarged instead: 1 / 0.5
  // becomes 10 / 5.
  if (scale < 0) {
    if (ScaleUp(numerator, -scale, numerator)) return std::nullopt;
    scale = 0;
  }
  Int128 quotient = numerator / divisor;
  Int128 remainder = numerator % divisor;
  if (quotient >= kLimit) return std::nullopt;
  // Add decimals until exact, or until 28 digits or scale 28 are reached.
  while (remainder != 0 && scale < kMaxScale && quotient < kPow10[27]) {
    // One step of long division. For 1 / 8 the quotient grows 0, 1, 12, 125 while the scale
    // reaches 3, giving 0.125. The remainder stays below the divisor, itself under 10^28, so the
    // multiplication cannot overflow.
    remainder *= 10;
    quotient = quotient * 10 + remainder / divisor;
    remainder %= divisor;
    ++scale;
  }
  if (remainder != 0) {
    const Int128 twice = remainder * 2;
    // Rounds the last digit half to even. Should this reach 10^28, Normalized takes a digit off
    // again.
    if (twice > divisor || (twice == divisor && quotient % 2 != 0)) ++quotient;
  }
  return Normalized(negative ? -quotient : quotient, scale);
}

Decimal Decimal::operator-() const { return Decimal(-_mantissa, _scale); }

namespace {
Decimal OrThrow(std::optional<Decimal> value, const char* what) {
  if (!value) throw DecimalError(what);
  return *value;
}
}  // namespace

Decimal Decimal::operator+(const Decimal& other) const { return OrThrow(TryAdd(other), "decimal overflow"); }
Decimal Decimal::operator-(const Decimal& other) const { return OrThrow(TrySubtract(other), "decimal overflow"); }
Decimal Decimal::operator*(const Decimal& other) const { return OrThrow(TryMultiply(other), "decimal overflow"); }
Decimal Decimal::operator/(const Decimal& other) const {
  // TryDivide gives nullopt for both failures, so the divisor is examined again to choose the
  // message.
  return OrThrow(TryDivide(other), other.IsZero() ? "decimal division by zero" : "decimal overflow");
}

Decimal Decimal::Round(int decimals, Rounding mode) const {
  if (decimals < 0) decimals = 0;
  // Decimals are never added: 1.5 rounded to 2 places stays 1.5.
  if (_scale <= decimals) return *this;
  return Decimal(DropDigits(_mantissa, _scale - decimals, mode), decimals);
}

std::optional<std::int64_t> Decimal::ToInteger(Rounding mode) const {
  const Int128 whole = DropDigits(_mantissa, _scale, mode);
  // Checked after rounding, since rounding can carry a value past the limit.
  if (whole > INT64_MAX || whole < INT64_MIN) return std::nullopt;
  return static_cast<std::int64_t>(whole);
}

std::strong_ordering Decimal::operator<=>(const Decimal& other) const {
  // Compare a - b against zero; the subtraction only fails for huge values
  // with very different scales, where the integer parts decide.
  if (auto diff = TrySubtract(other)) {
    if (diff->_mantissa < 0) return std::strong_ordering::less;
    if (diff->_mantissa > 0) return std::strong_ordering::greater;
    return std::strong_ordering::equal;
  }
  // Subtraction fails when the difference reaches 10^28 or when one aligned mantissa outgrows 128
  // bits while the other stays under 10^28. Either way the values are too far apart for their
  // integer parts to tie, so there is no equal case.
  const Int128 a = DropDigits(_mantissa, _scale, Rounding::HalfToEven);
  const Int128 b = DropDigits(other._mantissa, other._scale, Rounding::HalfToEven);
  return a < b ? std::strong_ordering::less : std::strong_ordering::greater;
}

}  // namespace Velmora
