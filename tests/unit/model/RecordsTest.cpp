/*
 * Checks how the model records start, reset, copy, print and count stock. A fresh record holds
 * zeros and empty texts, while Clear writes listed defaults, such as -1 for several ids, and takes
 * its times from the clock passed in. Copy from null ends in those cleared values too. The tests
 * share one fixed clock, so the expected times are exact.
 */
#include <gtest/gtest.h>

#include "model/Response.h"
#include "platform/fakes/ManualClock.h"

namespace Velmora::Models {
namespace {

// Text dates show this instant day first and without seconds: 2024-03-12 07:15:02 becomes
// "12/03/2024 07:15".
const Fakes::ManualClock kClock(DateTime::FromParts(2024, 3, 12, 7, 15, 2));

TEST(Records, FreshRecordsAreAllZeroFalseAndEmpty) {
  Activity activity;
  EXPECT_EQ(activity.id, 0);
  EXPECT_EQ(activity.incidenceState, 0);
  EXPECT_EQ(activity.activityDate, "");
  EXPECT_FALSE(activity.onlyView);
  User user;
  EXPECT_EQ(user.lang, "");
  EXPECT_EQ(user.rol, 0);
  Vehicle vehicle;
  EXPECT_EQ(vehicle.site, 0);
  EXPECT_EQ(vehicle.driverUpdated, DateTime::Min());
  Message message;
  EXPECT_EQ(message.id, 0);
}

TEST(Records, ClearSetsTheListedDefaults) {
  Activity activity;
  activity.payload = "x";
  activity.Clear(kClock);
  EXPECT_EQ(activity.id, -1);
  EXPECT_EQ(activity.activityDate, "12/03/2024 07:15");
  EXPECT_EQ(activity.incidenceState, 1);
  EXPECT_EQ(activity.payload, "");

  User user;
  user.Clear(kClock);
  EXPECT_EQ(user.lang, "es");
  EXPECT_EQ(user.id, -1);
  EXPECT_EQ(user.rol, -1);
  EXPECT_EQ(user.site, -1);

  Vehicle vehicle;
  vehicle.buta = 4;
  vehicle.Clear(kClock);
  EXPECT_EQ(vehicle.id, -1);
  EXPECT_EQ(vehicle.site, -1);
  EXPECT_EQ(vehicle.driver, -1);
  EXPECT_EQ(vehicle.capacity, 0);
  EXPECT_EQ(vehicle.buta, 0);
  // A DateTime field takes the clock's value itself, so it keeps the seconds that the text dates
  // drop.
  EXPECT_EQ(vehicle.stockUpdated, kClock.Now());

  Message message;
  message.Clear(kClock);
  EXPECT_EQ(message.id, -1);
  EXPECT_EQ(message.incident, 0);
  EXPECT_EQ(message.createdAt, "12/03/2024 07:15");

  Site site;
  site.Clear(kClock);
  EXPECT_EQ(site.id, -1);
  Attachment attachment;
  attachment.Clear(kClock);
  // Unlike the records above, an attachment clears its id to 0, not -1.
  EXPECT_EQ(attachment.id, 0);
  Application application;
  application.maintenance = true;
  application.Clear(kClock);
  EXPECT_FALSE(application.maintenance);
}

TEST(Records, CopyTakesEveryFieldOrResetsFromNothing) {
  Activity source;
  source.id = 9;
  source.onlyView = true;
  source.payload = "envase";
  Activity copy;
  copy.Copy(&source, kClock);
  EXPECT_EQ(copy.id, 9);
  EXPECT_TRUE(copy.onlyView);
  EXPECT_EQ(copy.payload, "envase");
  // The copy still holds the source's values here, so this shows that null overwrites them instead
  // of leaving them in place.
  copy.Copy(nullptr, kClock);
  EXPECT_EQ(copy.id, -1);
  EXPECT_FALSE(copy.onlyView);
  EXPECT_EQ(copy.activityDate, "12/03/2024 07:15");

  Vehicle vehicle;
  vehicle.stockUpdated = DateTime::FromParts(2020, 1, 1);
  Vehicle vehicleCopy;
  vehicleCopy.Copy(&vehicle, kClock);
  EXPECT_EQ(vehicleCopy.stockUpdated, DateTime::FromParts(2020, 1, 1));
  vehicleCopy.Copy(nullptr, kClock);
  EXPECT_EQ(vehicleCopy.stockUpdated, kClock.Now());
}

TEST(Records, ToStringIsIndentedJsonWithoutDateTimes) {
  Vehicle vehicle;
  vehicle.plate = "1234-BCD";
  const std::string text = vehicle.ToString();
  // The line break and two spaces pin both the indent width and that plate is a top-level member.
  EXPECT_NE(text.find("\n  \"plate\": \"1234-BCD\""), std::string::npos) << text;
  EXPECT_EQ(text.find("driverUpdated"), std::string::npos);
  EXPECT_EQ(text.find("stockUpdated"), std::string::npos);
  EXPECT_NE(text.find("\"pr35Damaged\": 0"), std::string::npos);

  Response response;
  response.messages = {"A"};
  EXPECT_NE(response.ToString().find("\"messages\": [\n"), std::string::npos);
}

TEST(Records, VehicleCountersFollowTheProductNumbering) {
  Vehicle v;
  v.c907 = 5;
  v.c904 = 7;
  v.pr11 = 10;
  v.pr11Paid = 2;
  v.pr11Unpaid = 1;
  v.pr11Damaged = 3;
  EXPECT_EQ(v.Counter(StockGroup::OnBoard, 6), 5);  // 907 is number 6
  EXPECT_EQ(v.Counter(StockGroup::OnBoard, 7), 7);  // 904 is number 7
  // Of the 10 in pr11, 2 are paid, 1 is unpaid and 3 are damaged, which leaves 4.
  EXPECT_EQ(v.Available(2), 4);
  // Numbers 0 and 8 name no counter set here and read as 0 instead of failing.
  EXPECT_EQ(v.Counter(StockGroup::Paid, 0), 0);
  EXPECT_EQ(v.Counter(StockGroup::Paid, 8), 0);
}

}  // namespace
}  // namespace Velmora::Models
