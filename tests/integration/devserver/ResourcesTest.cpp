/*
 * Checks what the demo seed serves through the read endpoints: first the exact member names of
 * each kind of record, then the state of vehicles, activities, photos and messages. The tests log
 * in as a seeded driver, fetch whole lists and relate rows to one another, for example an activity
 * to its vehicle, so no record id is written down here. LastBoundary depends on activities
 * arriving newest first, an order that is itself checked for driver one.
 */
#include <ctime>
#include <set>

#include <fmt/format.h>

#include "DemoServerTest.h"

namespace {

using ResourcesTest = DemoServerTest;

// Seven stems in five forms, bare and with four suffixes, make 35 names. A counter added to the
// vehicle record must be added here too, or the exact key comparison fails.
const char* const kCounters[] = {
    "buta",       "c901",       "c904",       "c907",       "glp",        "pr11",       "pr35",
    "butaEmpty",  "c901Empty",  "c904Empty",  "c907Empty",  "glpEmpty",   "pr11Empty",  "pr35Empty",
    "butaPaid",   "c901Paid",   "c904Paid",   "c907Paid",   "glpPaid",    "pr11Paid",   "pr35Paid",
    "butaUnpaid", "c901Unpaid", "c904Unpaid", "c907Unpaid", "glpUnpaid",  "pr11Unpaid", "pr35Unpaid",
    "butaDamaged", "c901Damaged", "c904Damaged", "c907Damaged", "glpDamaged", "pr11Damaged", "pr35Damaged"};

// Comparing the result as a set makes an extra member fail a test just as a missing one does.
std::set<std::string> Keys(const Json& object) {
  std::set<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.insert(key);
  return keys;
}

// Local time with zero-padded fields from year down to second, so comparing two such texts as
// strings orders them by time. tm_year counts from 1900 and tm_mon from 0, so 125 and 2 give
// "2025-03".
std::string NowText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1,
                     local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

// Keeps empty fields, so positions stay fixed: "a;;b" gives "a", "" and "b", and an empty text
// gives one empty field.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (auto end = text.find(';'); end != std::string::npos; end = text.find(';', start)) {
    fields.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  fields.push_back(text.substr(start));
  return fields;
}

// The most recent begin or end of day in a newest-first list.
Json LastBoundary(const Json& activities) {
  // The first match is the latest because of the list order. Without any match the result is a
  // null Json, which is_object can tell apart.
  for (const auto& a : activities) {
    if (a["operation"] == kBeginDay || a["operation"] == kEndDay) return a;
  }
  return Json();
}

TEST_F(ResourcesTest, EveryRecordCarriesTheMembersTheAppReads) {
  const auto token = Login(kDriver1).access;
  const auto user = Rows("users/me", "users", token);
  ASSERT_EQ(user.size(), 1u);
  EXPECT_EQ(Keys(user[0]), (std::set<std::string>{"id", "name", "surname", "phone", "email", "position", "company",
                                                  "username", "rol", "lang", "site", "siteName"}));
  EXPECT_EQ(user[0]["email"], kDriver1);
  EXPECT_EQ(user[0]["name"], "Lucía");
  EXPECT_FALSE(user[0]["siteName"].get<std::string>().empty());

  // The 11 names here plus the 35 counters make the 46 members expected of a vehicle.
  std::set<std::string> vehicleKeys = {"id",   "name", "description", "company",   "plate",     "policy",
                                       "capacity", "site", "siteName", "driver", "driverName"};
  vehicleKeys.insert(std::begin(kCounters), std::end(kCounters));
  for (const auto& v : Rows("vehicles", "vehicles", token)) EXPECT_EQ(Keys(v), vehicleKeys) << v;

  for (const auto& s : Rows("sites", "sites", token)) {
    EXPECT_EQ(Keys(s), (std::set<std::string>{"id", "name", "description", "main", "phone", "address", "postalCode",
                                              "city", "province"}));
  }
  for (const auto& a : Rows("activities", "activities", token)) {
    EXPECT_EQ(Keys(a), (std::set<std::string>{"id", "activityDate", "operation", "driver", "vehicle", "site",
                                              "product", "units", "price", "total", "saleWOPickup", "closeDayCash",
                                              "closeDayBank", "payload", "incidence", "incidenceState",
                                              "incidenceClosedAt", "attachments", "onlyView"}));
    EXPECT_EQ(a["onlyView"], false);
  }
  for (const auto& m : Rows("messages", "messages", token)) {
    EXPECT_EQ(Keys(m), (std::set<std::string>{"id", "createdAt", "createdBy", "recipient", "incident", "message",
                                              "readAt", "activity", "createdByName", "recipientName"}));
  }
}

TEST_F(ResourcesTest, SeedHasFourPlatedVehiclesOneFreeAndThreeDepots) {
  const auto token = Login(kDriver1).access;
  const auto driver1 = UserId(token);
  const auto vehicles = Rows("vehicles", "vehicles", token);
  ASSERT_EQ(vehicles.size(), 4u);
  int free = 0, mine = 0;
  for (const auto& v : vehicles) {
    EXPECT_FALSE(v["plate"].get<std::string>().empty());
    // Driver 0 stands for no driver, and goes with an empty driverName.
    if (v["driver"] == 0) {
      ++free;
      EXPECT_EQ(v["driverName"], "");
    } else {
      EXPECT_FALSE(v["driverName"].get<std::string>().empty());
    }
    if (v["driver"] == driver1) ++mine;
  }
  EXPECT_EQ(free, 1);
  EXPECT_EQ(mine, 1);
  EXPECT_EQ(Rows("sites", "sites", token).size(), 3u);
}

TEST_F(ResourcesTest, DriverOneHasClosedDaysAndAnOpenDayToday) {
  const auto token = Login(kDriver1).access;
  const auto activities = Rows("activities", "activities", token);
  ASSERT_GT(activities.size(), 20u);
  const auto driver1 = UserId(token);
  for (std::size_t i = 1; i < activities.size(); ++i) {
    // Compares each row with the one before it; equal times are allowed.
    EXPECT_GE(activities[i - 1]["activityDate"].get<std::string>(), activities[i]["activityDate"].get<std::string>())
        << "newest first";
  }
  std::set<std::string> days;
  int ends = 0;
  for (const auto& a : activities) {
    EXPECT_EQ(a["driver"], driver1);
    days.insert(a["activityDate"].get<std::string>().substr(0, 10));
    if (a["operation"] == kEndDay) ++ends;
  }
  // Three distinct dates with only two ends of day leave one day open, which the boundary check
  // below places today.
  EXPECT_EQ(days.size(), 3u);
  EXPECT_EQ(ends, 2);

  const auto open = LastBoundary(activities);
  ASSERT_TRUE(open.is_object());
  EXPECT_EQ(open["operation"], kBeginDay);
  EXPECT_EQ(open["activityDate"].get<std::string>().substr(0, 10), TodayText());
  // NowText is read after the list was fetched, so a row stamped in the past cannot fail here;
  // only one dated in the future can.
  EXPECT_LE(activities[0]["activityDate"].get<std::string>(), NowText());

  // The open day shows on the vehicle: loaded, some sold, some delivered unpaid.
  const auto vehicle = Vehicle(token, open["vehicle"]);
  EXPECT_GT(vehicle["buta"].get<int>(), 0);
  EXPECT_GT(vehicle["butaPaid"].get<int>(), 0);
  EXPECT_GT(vehicle["butaUnpaid"].get<int>(), 0);

  // A closed day carries its takings in euros, from the payload's cents.
  for (const auto& a : activities) {
    if (a["operation"] != kEndDay) continue;
    // Of the nine payload fields, index 7 holds the cash and index 8 the bank takings, both in
    // cents: a field of "1250" matches 12.5 euros. The small tolerance absorbs floating-point
    // rounding.
    const auto fields = Split(a["payload"]);
    ASSERT_EQ(fields.size(), 9u) << a["payload"];
    EXPECT_NEAR(a["closeDayCash"].get<double>() * 100, std::stod(fields[7]), 1e-6) << a["payload"];
    EXPECT_NEAR(a["closeDayBank"].get<double>() * 100, std::stod(fields[8]), 1e-6) << a["payload"];
    EXPECT_GT(a["closeDayBank"].get<double>(), 0);
  }
}

TEST_F(ResourcesTest, SalesCarryTheirTotalsAndBeginDaysTheirPhoto) {
  const auto token = Login(kDriver1).access;
  int photos = 0;
  for (const auto& a : Rows("activities", "activities", token)) {
    const int op = a["operation"];
    if (op == kSale) {
      // Half a cent of tolerance covers rounding: 2 units at 18.5 must total 37.
      EXPECT_NEAR(a["total"].get<double>(), a["price"].get<double>() * a["units"].get<int>(), 0.005) << a;
    }
    if (op == kExpense || op == kIncome) {
      // Here the total is the price itself, whatever the units say.
      EXPECT_DOUBLE_EQ(a["total"].get<double>(), a["price"].get<double>());
    }
    if (op != kBeginDay) continue;
    const std::string reference = a["attachments"];
    const auto semicolon = reference.find(';');
    ASSERT_NE(semicolon, std::string::npos) << a;
    // The attachments member has the stored file's name after its semicolon, and that part
    // completes the download path.
    const auto file = api->Get("/files/attachments/" + reference.substr(semicolon + 1));
    EXPECT_EQ(file.status, 200);
    EXPECT_EQ(file.contentType, "image/jpeg");
    ASSERT_GT(file.body.size(), 4u);
    // A JPEG starts with the bytes FF D8 and ends with FF D9, so both ends together show that the
    // file came whole. The size check above keeps the tail's start position from wrapping below
    // zero.
    EXPECT_EQ(file.body.substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(file.body.substr(file.body.size() - 2), "\xFF\xD9");
    ++photos;
  }
  // One photo for each begin of day: the two closed days and the open one.
  EXPECT_EQ(photos, 3);
}

TEST_F(ResourcesTest, DriverTwoHasOnlyTheirOwnHistoryWithTheLastDayClosed) {
  const auto token = Login(kDriver2).access;
  const auto driver2 = UserId(token);
  const auto activities = Rows("activities", "activities", token);
  ASSERT_FALSE(activities.empty());
  for (const auto& a : activities) EXPECT_EQ(a["driver"], driver2);
  const auto last = LastBoundary(activities);
  EXPECT_EQ(last["operation"], kEndDay);
  const auto vehicle = Vehicle(token, last["vehicle"]);
  EXPECT_EQ(vehicle["driver"], driver2);
  // After the end of day the vehicle still belongs to the driver but has every counter at zero.
  for (const char* counter : kCounters) EXPECT_EQ(vehicle[counter], 0) << counter;
}

TEST_F(ResourcesTest, MessagesAreTheCallersThreadsWithOneUnreadForDriverOne) {
  const auto token1 = Login(kDriver1).access;
  const auto driver1 = UserId(token1);
  const auto messages = Rows("messages", "messages", token1);
  ASSERT_GE(messages.size(), 2u);
  int unread = 0, read = 0;
  for (const auto& m : messages) {
    EXPECT_TRUE(m["createdBy"] == driver1 || m["recipient"] == driver1) << m;
    // The conditional picks which of the two counters the increment applies to; messages the
    // driver sent count in neither.
    if (m["recipient"] == driver1) (m["readAt"] == "" ? unread : read)++;
  }
  EXPECT_EQ(unread, 1);
  EXPECT_GE(read, 1);

  const auto token2 = Login(kDriver2).access;
  const auto driver2 = UserId(token2);
  for (const auto& m : Rows("messages", "messages", token2)) {
    EXPECT_TRUE(m["createdBy"] == driver2 || m["recipient"] == driver2) << m;
  }
}

}  // namespace
