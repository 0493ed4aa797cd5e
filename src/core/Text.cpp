/*
 * Splits, joins, replaces, measures, parses and lower-cases text held as UTF-8 bytes. The
 * functions keep no state between calls and report bad input through their results. Separators are
 * matched as plain bytes, while counting and cutting go by code point, told apart by the bit
 * pattern of continuation bytes. ToLower runs a loop of Decode, LowerOf and Encode, and copies
 * through untouched whatever Decode declines to decode.
 */
#include "core/Text.h"

#include <limits>

namespace Velmora::Text {

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  // An empty separator is found at every position without moving `start`, so the loop below would
  // never end; the text comes back whole instead.
  if (separator.empty()) {
    pieces.emplace_back(text);
    return pieces;
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      // The rest is added even when empty, so "a,,b," split at "," gives "a", "", "b" and "".
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) out += separator;
    out += pieces[i];
  }
  return out;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string out;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(from, start);
    if (at == std::string_view::npos) break;
    out.append(text.substr(start, at - start));
    out.append(to);
    // The search goes on in the source after the match, so inserted text is never searched again:
    // "aaa" with "aa" replaced by "b" gives "ba".
    start = at + from.size();
  }
  out.append(text.substr(start));
  return out;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos; }

std::optional<std::int32_t> ParseInt32(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  // Catches both an empty text and a lone sign.
  if (i == text.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // The limit is one above the maximum so that the digits of -2147483648 pass before the sign is
    // applied. Checking after each digit also keeps the 64-bit value from overflowing, however
    // long the text.
    if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

namespace {
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::string Left(std::string_view text, std::size_t count) {
  std::size_t points = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsContinuationByte(text[i])) {
      // The cut falls just before the first byte of the next code point, so a sequence is not
      // split: "añb" with a count of 2 is cut at byte 3, after both bytes of "ñ".
      if (points == count) return std::string(text.substr(0, i));
      ++points;
    }
  }
  return std::string(text);
}

std::size_t Length(std::string_view text) {
  std::size_t points = 0;
  for (char c : text) {
    if (!IsContinuationByte(c)) ++points;
  }
  return points;
}

std::u32string CodePoints(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // The cast matters where char is signed: a byte such as 0xC3 would be negative there and pass
    // for ASCII below.
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    bool whole = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; whole && k < length; ++k) whole = IsContinuationByte(text[i + k]);
    if (!whole) {
      out += U'\uFFFD';
      // Only one byte is skipped, so a valid character right after a broken sequence is still
      // read.
      ++i;
      continue;
    }
    // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. For "é" (C3 A9) this gives 3, and the loop makes it 3 * 64 + 0x29 = 0xE9.
    char32_t cp = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    out += cp;
    i += length;
  }
  return out;
}

namespace {

// Lies above 0x10FFFF, the last Unicode code point, so no decoded character can equal it.
constexpr char32_t kKeepAsIs = 0xFFFFFFFF;

// Decodes one UTF-8 code point at `i` and moves past it. Sequences longer
// than two bytes, and bytes that are not valid UTF-8, come back as kKeepAsIs.
char32_t Decode(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (length == 1 || i + length > text.size()) {
    ++i;
    return kKeepAsIs;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
      ++i;
      return kKeepAsIs;
    }
  }
  const char32_t cp = length == 2 ? ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu) : kKeepAsIs;
  i += length;
  return cp;
}

// Writes one or two bytes, enough for code points up to 0x7FF. Decode yields nothing higher apart
// from kKeepAsIs, which must not be passed here.
void Encode(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char32_t LowerOf(char32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  // 0xD7 is the multiplication sign, which sits among the capitals and has no lower case.
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
  // Latin Extended-A pairs upper/lower as even/odd, with a shifted run.
  if ((cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177)) return (cp % 2 == 0) ? cp + 1 : cp;
  if (cp >= 0x139 && cp <= 0x148) return (cp % 2 == 1) ? cp + 1 : cp;
  // The lower case of Ÿ lies back in the Latin-1 block, outside the pairing.
  if (cp == 0x178) return 0xFF;
  if (cp == 0x179 || cp == 0x17B || cp == 0x17D) return cp + 1;
  return cp;
}

}  // namespace

std::string ToLower(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    const char32_t cp = Decode(text, i);
    if (cp == kKeepAsIs) {
      // Decode has moved `i` past the bytes it declined, at least one, so they are copied exactly
      // and the loop always advances.
      out.append(text.substr(start, i - start));
    } else {
      Encode(LowerOf(cp), out);
    }
  }
  return out;
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    // Both slashes are refused on every platform, and a NUL would end the name early in C file
    // calls.
    if (c == '/' || c == '\\' || c == '\0') return false;
  }
  return true;
}

}  // namespace Velmora::Text
