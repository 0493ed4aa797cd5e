/*
 * Checks the wording for the age of the data: a bare time for today, "ayer" with a time for
 * yesterday, and a date for any other day. The tests pass both moments in, so no clock is
 * involved, and Of() gives the form without the text.
 */
#include <gtest/gtest.h>

#include "ui/dashboard/DataTimeText.h"

namespace Velmora::Testing {
namespace {

TEST(DataTimeText, TheBannerSaysTheTimeOfTodayOrYesterdayOrTheDate) {
  // Calendar days decide, not hours elapsed: 11 March at 00:00 is 33 and a half hours back and
  // still "ayer", while one minute earlier becomes a date.
  const DateTime now = DateTime::FromParts(2024, 3, 12, 9, 30, 0);
  struct Case {
    DateTime fetched;
    const char* text;
  } cases[] = {
      {DateTime::FromParts(2024, 3, 12, 7, 5, 59), "Sin conexión · datos de las 07:05"},
      {DateTime::FromParts(2024, 3, 12, 0, 0, 0), "Sin conexión · datos de las 00:00"},
      {DateTime::FromParts(2024, 3, 11, 23, 59, 0), "Sin conexión · datos de ayer a las 23:59"},
      {DateTime::FromParts(2024, 3, 11, 0, 0, 0), "Sin conexión · datos de ayer a las 00:00"},
      {DateTime::FromParts(2024, 3, 10, 23, 59, 0), "Sin conexión · datos del 10/03/2024"},
      {DateTime::FromParts(2023, 12, 31, 18, 0, 0), "Sin conexión · datos del 31/12/2023"},
      // A clock put back: later than now the same day is still today's.
      {DateTime::FromParts(2024, 3, 12, 11, 0, 0), "Sin conexión · datos de las 11:00"},
      {DateTime::FromParts(2024, 3, 13, 8, 0, 0), "Sin conexión · datos del 13/03/2024"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DataTimeText::Offline(c.fetched, now), c.text);
  }
  // The last update under the stock says the same three forms.
  EXPECT_EQ(DataTimeText::LastUpdate(DateTime::FromParts(2024, 3, 12, 8, 5, 0), now), "Actualizado a las 08:05");
  EXPECT_EQ(DataTimeText::LastUpdate(DateTime::FromParts(2024, 3, 11, 18, 40, 0), now),
            "Actualizado ayer a las 18:40");
  EXPECT_EQ(DataTimeText::LastUpdate(DateTime::FromParts(2024, 3, 9, 18, 40, 0), now), "Actualizado el 09/03/2024");
  // Yesterday across a month and a year.
  EXPECT_EQ(DataTimeText::Of(DateTime::FromParts(2023, 12, 31, 22, 0, 0), DateTime::FromParts(2024, 1, 1, 6, 0, 0)).form,
            DataTimeText::Form::Yesterday);
  // 2024 is a leap year, so the day before 1 March is 29 February.
  EXPECT_EQ(DataTimeText::Of(DateTime::FromParts(2024, 2, 29, 22, 0, 0), DateTime::FromParts(2024, 3, 1, 6, 0, 0)).form,
            DataTimeText::Form::Yesterday);
}

}  // namespace
}  // namespace Velmora::Testing
