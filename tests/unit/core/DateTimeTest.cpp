/*
 * Checks that dates are written and read back in a fixed set of text forms, that reading refuses
 * anything but the exact form, and that adding seconds or days carries across calendar borders.
 * The cases share one constant sample date.
 */
#include <gtest/gtest.h>

#include "core/DateTime.h"

namespace Velmora {
namespace {

// Month, day, hour, minute and second are all single digits, so a form that forgets to pad with
// zeros shows up.
const DateTime kSample = DateTime::FromParts(2024, 3, 2, 7, 5, 9, 250);

TEST(DateTime, WritesEveryFixedForm) {
  struct Case {
    DateFormat format;
    const char* text;
  } cases[] = {
      {DateFormat::ServerDateTime, "2024-03-02 07:05:09"}, {DateFormat::IsoDate, "2024-03-02"},
      {DateFormat::DisplayDate, "02/03/2024"},            {DateFormat::DisplayMinutes, "02/03/2024 07:05"},
      {DateFormat::DisplaySeconds, "02/03/2024 07:05:09"}, {DateFormat::StoredExpiry, "2024/03/02 07:05:09"},
      {DateFormat::FileStamp, "20240302_070509"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDate(kSample, c.format), c.text);
    auto back = ParseDate(c.text, c.format);
    ASSERT_TRUE(back) << c.text;
    // Compares the rewritten text, not the DateTime: the forms drop the 250 ms, and some drop the
    // time too, so the value read back can differ from the sample.
    EXPECT_EQ(FormatDate(*back, c.format), c.text);
  }
}

TEST(DateTime, ParsingIsStrict) {
  EXPECT_FALSE(ParseDate("", DateFormat::StoredExpiry));
  EXPECT_FALSE(ParseDate("2024-03-02 07:05:09", DateFormat::StoredExpiry));  // other separators
  EXPECT_FALSE(ParseDate("2024/02/30 07:05:09", DateFormat::StoredExpiry));  // no such day
  EXPECT_FALSE(ParseDate("2024/03/02 24:00:00", DateFormat::StoredExpiry));
  EXPECT_FALSE(ParseDate("2024/03/02 7:05:09", DateFormat::StoredExpiry));
  EXPECT_FALSE(ParseDate("0000/01/01 00:00:00", DateFormat::StoredExpiry));
  EXPECT_TRUE(ParseDate("2024/02/29 23:59:59", DateFormat::StoredExpiry));
}

TEST(DateTime, ArithmeticCrossesDaysMonthsAndYears) {
  const DateTime lastSecond = DateTime::FromParts(2023, 12, 31, 23, 59, 59);
  EXPECT_EQ(FormatDate(lastSecond.AddSeconds(1), DateFormat::ServerDateTime), "2024-01-01 00:00:00");
  // 2024 is a leap year, so the day before 1 March is the 29th.
  EXPECT_EQ(FormatDate(DateTime::FromParts(2024, 3, 1).AddDays(-1), DateFormat::IsoDate), "2024-02-29");
  EXPECT_EQ(FormatDate(kSample.DateOnly(), DateFormat::ServerDateTime), "2024-03-02 00:00:00");
  EXPECT_LT(DateTime::Min(), kSample);
  EXPECT_EQ(kSample.Millisecond(), 250);
  EXPECT_EQ(kSample.AddSeconds(3600.0).Hour(), 8);
}

}  // namespace
}  // namespace Velmora
