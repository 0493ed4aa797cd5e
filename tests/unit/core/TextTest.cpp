/*
 * Checks the text helpers on splitting, blank tests, number parsing, cutting by characters,
 * decoding, file names and lower case. Many cases mix multi-byte characters, broken UTF-8 or NUL
 * bytes into the input, since counting bytes or stopping at a NUL would give another result there.
 * Each test stands alone and shares no state with the others.
 */
#include <gtest/gtest.h>

#include "core/Text.h"

namespace Velmora {
namespace {

using Pieces = std::vector<std::string>;

TEST(Text, SplitKeepsEmptyPieces) {
  EXPECT_EQ(Text::Split("", ";"), Pieces{""});
  EXPECT_EQ(Text::Split("a;;b;", ";"), (Pieces{"a", "", "b", ""}));
  // A separator is matched as a whole, and two in a row leave an empty piece between them.
  EXPECT_EQ(Text::Split("x[att][att]y", "[att]"), (Pieces{"x", "", "y"}));
}

TEST(Text, BlankIsTheSixWhiteSpaceCharactersOnly) {
  for (const char* blank : {"", " ", "\t\r\n", " \v ", "\f"}) EXPECT_TRUE(Text::IsBlank(blank)) << blank;
  // A non-breaking space, a NUL or a letter is something.
  for (const std::string& text : {std::string("\xC2\xA0"), std::string(1, '\0'), std::string("\n a"), std::string("ñ")}) {
    EXPECT_FALSE(Text::IsBlank(text)) << text;
  }
}

TEST(Text, ParseInt32AcceptsOnlyWholeNumbersInRange) {
  EXPECT_EQ(Text::ParseInt32("57"), 57);
  // The smallest value has no positive counterpart in 32 bits, so it can't be read by negating a
  // parsed 2147483648.
  EXPECT_EQ(Text::ParseInt32("-2147483648"), INT32_MIN);
  EXPECT_EQ(Text::ParseInt32("+7"), 7);
  for (const char* bad : {"", "-", "2147483648", "1.0", " 1", "1a", "99999999999999999999"}) {
    EXPECT_FALSE(Text::ParseInt32(bad)) << bad;
  }
}

TEST(Text, LeftCountsCharactersNotBytes) {
  // The 17 characters take 18 bytes, because "ó" takes two.
  EXPECT_EQ(Text::Left("Gasoil, estación norte", 17), "Gasoil, estación ");
  EXPECT_EQ(Text::Left("abc", 10), "abc");
  EXPECT_EQ(Text::Length("ñandú"), 5u);
}

TEST(Text, CodePointsOfEveryLengthAndBrokenBytes) {
  EXPECT_EQ(Text::CodePoints("añ€🚚"), U"añ€🚚");
  // A lone continuation byte, a cut sequence and a lead without its tail.
  EXPECT_EQ(Text::CodePoints("\x80x\xE2\x82"), U"\uFFFDx\uFFFD\uFFFD");
  // "(" can't continue the sequence, so it must survive as a character of its own.
  EXPECT_EQ(Text::CodePoints("\xC3("), U"\uFFFD(");
}

TEST(Text, PlainFileNames) {
  for (const char* good : {"photo_20240312_071502.jpg", "a", "..jpg"}) EXPECT_TRUE(Text::IsPlainFileName(good));
  for (const char* bad : {"", ".", "..", "../x.jpg", "a/b", "a\\b", "/etc/passwd"}) {
    EXPECT_FALSE(Text::IsPlainFileName(bad)) << bad;
  }
  // The explicit length keeps the NUL and the "b" after it; a plain literal would end at "a".
  EXPECT_FALSE(Text::IsPlainFileName(std::string("a\0b", 3)));
}

}  // namespace
}  // namespace Velmora

namespace Velmora {
namespace {

TEST(Text, ToLowerHandlesSpanishLetters) {
  EXPECT_EQ(Text::ToLower("Conductor1@Demo.VELMORA.es"), "conductor1@demo.velmora.es");
  EXPECT_EQ(Text::ToLower("ÑANDÚ ÁÉÍÓÚ Ç Ü"), "ñandú áéíóú ç ü");
  // "×" sits among the capitals of Latin-1 but is no letter, so it stays.
  EXPECT_EQ(Text::ToLower("ŁÓDŹ Œ ×"), "łódź œ ×");
  EXPECT_EQ(Text::ToLower("€ 日本"), "€ 日本");
  // The literal is split because "B" is a hex digit and would join the escape. The invalid byte
  // passes through unchanged.
  EXPECT_EQ(Text::ToLower(std::string("A\xff" "B", 3)), std::string("a\xff" "b", 3));
}

}  // namespace
}  // namespace Velmora
