#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Text {

// Splits at every occurrence of `separator`, keeping empty pieces; an empty
// text gives one empty piece.
std::vector<std::string> Split(std::string_view text, std::string_view separator);

std::string Join(const std::vector<std::string>& pieces, std::string_view separator);

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// Nothing but blanks (space, \t, \r, \n, \v, \f), or empty: nothing anyone
// could read. Other bytes, those of UTF-8 letters included, are not blank.
bool IsBlank(std::string_view text);

// A whole decimal number: optional sign and digits only, within 32 bits.
std::optional<std::int32_t> ParseInt32(std::string_view text);

// The first `count` characters (UTF-8 code points) of a text.
std::string Left(std::string_view text, std::size_t count);

// Number of UTF-8 code points.
std::size_t Length(std::string_view text);

// The code points of a UTF-8 text; a byte that does not start a valid
// sequence comes back as U+FFFD.
std::u32string CodePoints(std::string_view text);

// Lower case of a UTF-8 text: ASCII and the Latin letters of the Latin-1
// and Latin Extended-A blocks (Á, Ñ, Ç, Œ...); other characters unchanged.
std::string ToLower(std::string_view text);

// A plain file name: not empty, no directory part, not "." or "..", no NUL.
bool IsPlainFileName(std::string_view name);

}  // namespace Velmora::Text
