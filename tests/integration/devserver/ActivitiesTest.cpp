/*
 * Exercises the server's activities endpoint over HTTP and checks how each activity moves the
 * counters of the driver's vehicle. SetUp logs in as the first driver and finds the vehicle
 * assigned to them. A typical test reads the vehicle, posts an activity, reads the vehicle again
 * and compares the two through Changes. Many then delete the activity and expect the vehicle to
 * equal its first reading, which shows that the counters follow from the activities that remain.
 * Refused requests are checked the same way, by finding nothing changed.
 */
#include <ctime>
#include <iomanip>
#include <map>
#include <regex>
#include <sstream>

#include "DemoServerTest.h"

namespace {

class ActivitiesTest : public DemoServerTest {
 protected:
  void SetUp() override {
    DemoServerTest::SetUp();
    token = Login(kDriver1).access;
    driver = UserId(token);
    // The vehicle is the one whose driver field holds this user's id; with no match it stays 0 and
    // the assertion below stops the test.
    for (const auto& v : Rows("vehicles", "vehicles", token)) {
      if (v["driver"] == driver) vehicle = v["id"];
    }
    ASSERT_GT(vehicle, 0);
  }

  // Counters that differ between two states of the vehicle, as after - before.
  static std::map<std::string, int> Changes(const Json& before, const Json& after) {
    // Counters that stayed equal are left out, so comparing the whole map also proves that nothing
    // else moved. If butaPaid goes from 4 to 7 and the rest stay, the result is {"butaPaid": 3}.
    std::map<std::string, int> changes;
    for (const auto& [key, value] : after.items()) {
      // These integer fields describe the vehicle or its assignment and are not stock, so a new
      // site or driver does not show up as a counter change.
      if (value.is_number_integer() && key != "id" && key != "capacity" && key != "site" && key != "driver" &&
          value != before[key]) {
        changes[key] = value.get<int>() - before[key].get<int>();
      }
    }
    return changes;
  }

  // Updates go to the same address as registrations; the id in the body makes the difference. Only
  // the JSON is returned, so callers check the envelope's statusCode and not the HTTP status.
  Json Update(std::int64_t id, Json body) {
    body["id"] = id;
    return api->Post(ApiClient::Api("activities"), body, token).json;
  }

  // A server date-time text `seconds` later.
  static std::string Shifted(const std::string& text, int seconds) {
    std::tm when{};
    std::istringstream in(text);
    in >> std::get_time(&when, "%Y-%m-%d %H:%M:%S");
    // -1 lets mktime work out whether daylight saving applies on that date; a fixed 0 could put
    // the result an hour off in summer.
    when.tm_isdst = -1;
    // Adding to the time in seconds carries over minutes, hours and days: "2024-03-12 23:59:45"
    // plus 30 becomes "2024-03-13 00:00:15".
    const std::time_t shifted = std::mktime(&when) + seconds;
    std::tm local{};
    localtime_r(&shifted, &local);
    // The format gives 19 characters, plus the closing null.
    char out[20];
    std::strftime(out, sizeof out, "%Y-%m-%d %H:%M:%S", &local);
    return out;
  }

  // Uses the layout of the server's dates, so that two texts can be compared with < and > as
  // times.
  static std::string NowText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char out[20];
    std::strftime(out, sizeof out, "%Y-%m-%d %H:%M:%S", &local);
    return out;
  }

  // Takes the first begin of day in the order the server lists the activities, and returns 0 when
  // there is none.
  std::int64_t TodaysBeginDay() {
    for (const auto& a : Rows("activities", "activities", token)) {
      if (a["operation"] == kBeginDay) return a["id"];
    }
    return 0;
  }

  std::string token;
  std::int64_t driver = 0;
  std::int64_t vehicle = 0;
};

TEST_F(ActivitiesTest, SaleIsRegisteredUpdatedAndDeletedWithTheCountersRecomputed) {
  const auto before = Vehicle(token, vehicle);
  const auto reply = api->Post(ApiClient::Api("activities"), NewActivity(kSale, 1, 18.5, 3, 2), token);
  ASSERT_EQ(reply.status, 201) << reply.body;
  ASSERT_TRUE(reply.IsEnvelope());
  EXPECT_TRUE(reply.json["success"].get<bool>());
  std::smatch match;
  const std::string first = reply.FirstMessage();
  // The first message is the new id, a semicolon and a text: "57;Actividad registrada" would give
  // 57.
  ASSERT_TRUE(std::regex_match(first, match, std::regex(R"((\d+);Actividad registrada)"))) << first;
  const std::int64_t id = std::stoll(match[1].str());

  const auto stored = FindActivity(token, id);
  ASSERT_TRUE(stored.is_object());
  EXPECT_EQ(stored["driver"], driver);
  EXPECT_EQ(stored["vehicle"], vehicle);  // the body said 0: the driver's vehicle
  EXPECT_DOUBLE_EQ(stored["price"].get<double>(), 18.5);
  EXPECT_DOUBLE_EQ(stored["total"].get<double>(), 55.5);
  EXPECT_EQ(stored["activityDate"].get<std::string>().substr(0, 10), TodayText());
  EXPECT_TRUE(std::regex_match(stored["activityDate"].get<std::string>(),
                               std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));
  // Three full bottles sold and two empties taken back.
  EXPECT_EQ(Changes(before, Vehicle(token, vehicle)), (std::map<std::string, int>{{"butaPaid", 3}, {"butaEmpty", 2}}));

  auto body = NewActivity(kSale, 1, 21.35, 1, 0, "envase no devuelto");
  body["vehicle"] = vehicle;
  // The sale drops from 3 units and 2 empties to 1 and 0. Measured from the same starting state
  // only butaPaid + 1 may remain, so the server must withdraw the old effect; adding the new one
  // on top would leave + 4.
  const auto updated = Update(id, body);
  EXPECT_EQ(updated["statusCode"], 200) << updated;
  EXPECT_EQ(updated["messages"][0], std::to_string(id) + ";Actividad actualizada");
  const auto after = FindActivity(token, id);
  EXPECT_DOUBLE_EQ(after["total"].get<double>(), 21.35);
  EXPECT_EQ(after["payload"], "envase no devuelto");
  // Changing a sale does not move it in time.
  EXPECT_EQ(after["activityDate"], stored["activityDate"]);
  EXPECT_EQ(Changes(before, Vehicle(token, vehicle)), (std::map<std::string, int>{{"butaPaid", 1}}));

  const auto removed = api->Delete(ApiClient::Api("activities/" + std::to_string(id)), token);
  EXPECT_EQ(removed.status, 200);
  EXPECT_TRUE(removed.IsEnvelope());
  EXPECT_TRUE(FindActivity(token, id).is_null());
  // Compares the whole vehicle, not only the counters the sale touched.
  EXPECT_EQ(Vehicle(token, vehicle), before);
  EXPECT_EQ(api->Delete(ApiClient::Api("activities/" + std::to_string(id)), token).status, 404);
}

TEST_F(ActivitiesTest, EachKindMovesItsOwnCounters) {
  struct Case {
    Json body;
    std::map<std::string, int> changes;
  };
  // Each case lists every counter expected to move, and an empty map means none may. The unit
  // count lands in a different counter by kind (paid, unpaid, damaged or empty), while the product
  // picks the prefix.
  const Case cases[] = {
      {NewActivity(kSale, 2, 21.35, 2, 1), {{"pr11Paid", 2}, {"pr11Empty", 1}}},
      // Product 7 is the 904, product 6 the 907.
      {NewActivity(kSaleNoPayment, 7, 0, 1, 1, "Bar Central"), {{"c904Unpaid", 1}, {"c904Empty", 1}}},
      {NewActivity(kFaultyDevolution, 6, 0, 1, 0, "válvula"), {{"c907Damaged", 1}}},
      {NewActivity(kTermination, 3, 0, 2, 0), {{"pr35Empty", 2}}},
      // Payload order: butane, P-11, P-35, GLP, 901, 904, 907.
      {NewActivity(kAditionalLoad, 0, 0, 0, 0, "1;2;3;4;5;6;7;"),
       {{"buta", 1}, {"pr11", 2}, {"pr35", 3}, {"glp", 4}, {"c901", 5}, {"c904", 6}, {"c907", 7}}},
      {NewActivity(kExpense, 0, 12.3, 1, 0, "Peaje"), {}},
      {NewActivity(kIncome, 0, 40, 1, 0, "Cobro"), {}},
      {NewActivity(kIncidence, 0, 0, 1, 0, "Pinchazo"), {}},
  };
  for (const auto& c : cases) {
    const auto before = Vehicle(token, vehicle);
    const auto id = Register(token, c.body);
    ASSERT_GT(id, 0) << c.body;
    EXPECT_EQ(Changes(before, Vehicle(token, vehicle)), c.changes) << c.body;
    // Deleting inside the loop gives the next case the same starting vehicle and shows that every
    // kind can be undone.
    ASSERT_EQ(api->Delete(ApiClient::Api("activities/" + std::to_string(id)), token).status, 200);
    EXPECT_EQ(Vehicle(token, vehicle), before) << c.body;
  }
}

TEST_F(ActivitiesTest, TotalsArePriceTimesUnitsForSalesAndTheAmountOtherwise) {
  struct Case {
    Json body;
    double total;
  };
  // For a sale the price is per unit, so 21.35 × 3 = 64.05; for an expense or an income the price
  // is the amount itself.
  const Case cases[] = {
      {NewActivity(kSale, 1, 18.5, 3, 3), 55.5},
      {NewActivity(kSale, 2, 21.35, 3, 3), 64.05},
      {NewActivity(kSaleNoPayment, 1, 0, 2, 0, "Bar"), 0},
      {NewActivity(kExpense, 0, 45.6, 1, 0, "Gasoil"), 45.6},
      {NewActivity(kIncome, 0, 62, 1, 0, "Cobro"), 62},
      {NewActivity(kTermination, 1, 0, 1), 0},
  };
  for (const auto& c : cases) {
    const auto id = Register(token, c.body);
    // The activities stay in place between cases: each total is found by its own id, so earlier
    // ones do not matter.
    EXPECT_DOUBLE_EQ(FindActivity(token, id)["total"].get<double>(), c.total) << c.body;
  }
}

TEST_F(ActivitiesTest, AReturnMaySwitchBetweenWithdrawalAndFaultyOnly) {
  const auto before = Vehicle(token, vehicle);
  const auto id = Register(token, NewActivity(kTermination, 1, 0, 2, 0, "baja"));
  EXPECT_EQ(Changes(before, Vehicle(token, vehicle)), (std::map<std::string, int>{{"butaEmpty", 2}}));

  // The same two bottles leave butaEmpty and appear in butaDamaged. Since `before` dates from
  // before the withdrawal, a leftover in butaEmpty would show in the map.
  const auto switched = Update(id, NewActivity(kFaultyDevolution, 1, 0, 2, 0, "válvula"));
  EXPECT_EQ(switched["statusCode"], 200) << switched;
  EXPECT_EQ(FindActivity(token, id)["operation"], kFaultyDevolution);
  EXPECT_EQ(Changes(before, Vehicle(token, vehicle)), (std::map<std::string, int>{{"butaDamaged", 2}}));

  // The refusal comes in the envelope, and the stored kind must still be the one from the accepted
  // switch.
  const auto refused = Update(id, NewActivity(kSale, 1, 18.5, 2, 0));
  EXPECT_EQ(refused["statusCode"], 400);
  EXPECT_EQ(refused["success"], false);
  EXPECT_EQ(FindActivity(token, id)["operation"], kFaultyDevolution);
  const auto sale = Register(token, NewActivity(kSale, 1, 18.5, 1, 1));
  EXPECT_EQ(Update(sale, NewActivity(kExpense, 0, 10, 1, 0, "x"))["statusCode"], 400);
}

TEST_F(ActivitiesTest, ABeginDayUpdateIgnoresTheMinusOnesAndReloadsTheVehicle) {
  const auto begin = TodaysBeginDay();
  ASSERT_GT(begin, 0);
  const auto before = Vehicle(token, vehicle);
  // The payload holds the seven stock counts in product order and then the site: "S2" is site 2.
  // The price and units of -1 must end up stored as 0.
  const auto reply = Update(begin, NewActivity(kBeginDay, 0, -1, -1, 0, "50;12;4;2;6;3;2;S2"));
  ASSERT_EQ(reply["statusCode"], 200) << reply;
  const auto stored = FindActivity(token, begin);
  EXPECT_EQ(stored["price"], 0);
  EXPECT_EQ(stored["units"], 0);
  EXPECT_EQ(stored["site"], 2);
  EXPECT_EQ(stored["payload"], "50;12;4;2;6;3;2;S2");
  EXPECT_EQ(Vehicle(token, vehicle)["buta"], 50);
  // Only buta may differ, so the other six counts in the payload must match what the demo day was
  // opened with. Its butane must also start at something other than 50, or the expected map would
  // hold a zero that Changes never reports.
  EXPECT_EQ(Changes(before, Vehicle(token, vehicle)),
            (std::map<std::string, int>{{"buta", 50 - before["buta"].get<int>()}}));
}

TEST_F(ActivitiesTest, AnEndOfDayEmptiesTheVehicleAndCarriesItsTakings) {
  const auto open = Vehicle(token, vehicle);
  // The seven counts are followed by cash and bank takings in hundredths: 950 is 9.50 and 300 is
  // 3.00.
  const auto end = Register(token, NewActivity(kEndDay, 0, 0, 0, 0, "12;3;1;0;2;1;0;950;300"));
  const auto stored = FindActivity(token, end);
  EXPECT_DOUBLE_EQ(stored["closeDayCash"].get<double>(), 9.5);
  EXPECT_DOUBLE_EQ(stored["closeDayBank"].get<double>(), 3.0);
  EXPECT_EQ(stored["activityDate"].get<std::string>().substr(0, 10), TodayText());
  const auto closed = Vehicle(token, vehicle);
  for (const auto& [name, value] : closed.items()) {
    // The names are matched by their beginning, so "buta" also covers butaPaid, butaEmpty and
    // butaDamaged.
    if (name.find("buta") == 0 || name.find("pr") == 0 || name.find("c90") == 0 || name.find("glp") == 0) {
      EXPECT_EQ(value, 0) << name;
    }
  }

  // A new day can begin right after the close. The two are then deleted in reverse order: without
  // the new day the vehicle is empty again, and without the close it has its open-day stock.
  const auto next = Register(token, NewActivity(kBeginDay, 0, 0, 0, 0, "5;0;0;0;0;0;0;S3"));
  EXPECT_EQ(Vehicle(token, vehicle)["buta"], 5);
  EXPECT_EQ(FindActivity(token, next)["site"], 3);
  ASSERT_EQ(api->Delete(ApiClient::Api("activities/" + std::to_string(next)), token).status, 200);
  EXPECT_EQ(Vehicle(token, vehicle)["buta"], 0);
  // Deleting the close reopens the day exactly as it was.
  ASSERT_EQ(api->Delete(ApiClient::Api("activities/" + std::to_string(end)), token).status, 200);
  EXPECT_EQ(Vehicle(token, vehicle), open);
}

// A registration sent later brings the time it was made: the server keeps
// it, but never after its own clock and never before the driver's latest
// begin of day, where the day's stock is counted from.
TEST_F(ActivitiesTest, ARegistrationThatBringsItsTimeIsPlacedWithinTheDayUpToNow) {
  const std::string begin = FindActivity(token, TodaysBeginDay())["activityDate"];
  // The open day must have begun at least 30 seconds ago, or this time would itself lie after the
  // server's clock.
  const std::string justAfterBegin = Shifted(begin, 30);
  struct Case {
    const char* what;
    std::string sent;
    std::string expected;  // empty: the server's time
  } cases[] = {
      {"within the day", justAfterBegin, justAfterBegin},
      {"before the day began", "2024-03-11 10:00:00", begin},
      {"after the server's clock", "2099-01-01 10:00:00", ""},
      {"none", "", ""},
  };
  for (const int kind : {kSale, kExpense, kEndDay}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", kind " + std::to_string(kind));
      // A close needs its nine numbers in the payload, and only a sale needs a product, so the
      // body depends on the kind.
      auto body = kind == kEndDay ? NewActivity(kEndDay, 0, 0, 0, 0, "0;0;0;0;0;0;0;0;0")
                                  : NewActivity(kind, kind == kSale ? 1 : 0, 18.5, 1, 1);
      body["activityDate"] = c.sent;
      // Read before the request, so that a time set by the server must fall between this reading
      // and the one after it. Both ends are included because the texts stop at whole seconds.
      const std::string before = NowText();
      const auto id = Register(token, body);
      const std::string stored = FindActivity(token, id)["activityDate"];
      if (c.expected.empty()) {
        EXPECT_GE(stored, before);
        EXPECT_LE(stored, NowText());
      } else {
        EXPECT_EQ(stored, c.expected);
      }
      // Removes the activity before the next case; a close left behind would change the day the
      // others are placed in.
      ASSERT_EQ(api->Delete(ApiClient::Api("activities/" + std::to_string(id)), token).status, 200);
    }
  }
  auto sale = NewActivity(kSale, 1, 18.5, 1, 1);
  // A month 13, a 30 February, a day-first layout and a date without time. A malformed time is
  // refused with 400, while an empty one simply gets the server's time.
  for (const char* bad : {"2024-13-01 10:00:00", "2024-02-30 10:00:00", "11/03/2024 23:59", "2024-03-11"}) {
    sale["activityDate"] = bad;
    const auto reply = api->Post(ApiClient::Api("activities"), sale, token);
    EXPECT_EQ(reply.status, 400) << bad;
    EXPECT_TRUE(reply.IsEnvelope());
  }
}

TEST_F(ActivitiesTest, AnotherDriversActivitiesAndVehicleAreRefused) {
  const auto mine = Register(token, NewActivity(kSale, 1, 18.5, 2, 2));
  const auto original = FindActivity(token, mine);
  const auto vehicleBefore = Vehicle(token, vehicle);
  const auto other = Login(kDriver2).access;

  // Figures far from the original, so an update that slipped through would be plain in the
  // activity and in the counters.
  auto update = NewActivity(kSale, 1, 1, 99, 0);
  update["id"] = mine;
  const ApiReply replies[] = {
      api->Post(ApiClient::Api("activities"), update, other),
      api->Delete(ApiClient::Api("activities/" + std::to_string(mine)), other),
      api->Upload(ApiClient::Api("activities/" + std::to_string(mine) + "/attachment"), "x.jpg", "bytes", other),
  };
  for (const auto& reply : replies) {
    // The same status as for an id that does not exist, so the answer does not tell the other
    // driver that the activity is there.
    EXPECT_EQ(reply.status, 404) << reply.body;
    EXPECT_TRUE(reply.IsEnvelope());
    EXPECT_EQ(reply.json["success"], false);
  }
  EXPECT_EQ(FindActivity(token, mine), original);
  EXPECT_EQ(Vehicle(token, vehicle), vehicleBefore);
  for (const auto& a : Rows("activities", "activities", other)) EXPECT_NE(a["id"], mine);

  // Without an id this is a new registration by the second driver: naming a vehicle held by
  // someone else is a conflict (409), naming an unknown one is 404.
  auto onMyVehicle = NewActivity(kSale, 1, 18.5, 1, 1);
  onMyVehicle["vehicle"] = vehicle;
  EXPECT_EQ(api->Post(ApiClient::Api("activities"), onMyVehicle, other).status, 409);
  onMyVehicle["vehicle"] = 999;
  EXPECT_EQ(api->Post(ApiClient::Api("activities"), onMyVehicle, other).status, 404);
  EXPECT_EQ(Vehicle(token, vehicle), vehicleBefore);
}

TEST_F(ActivitiesTest, ImplausibleActivitiesAreRefusedWithoutChanges) {
  auto withId = [](Json body, std::int64_t id) {
    body["id"] = id;
    return body;
  };
  // Products 0 and 8 lie just outside the range 1 to 7. The count of 2000000000 still fits a
  // 32-bit integer, but at 18.50 each the total would be 37,000,000,000. A body with an id asks
  // for an update, so an unknown or negative id gives 404 and must not create an activity.
  const struct {
    Json body;
    int status;
  } cases[] = {
      {NewActivity(99), 400},
      {NewActivity(0), 400},
      {NewActivity(7), 400},
      {NewActivity(kSale, 0, 18.5, 1, 1), 400},
      {NewActivity(kSale, 8, 18.5, 1, 1), 400},
      {NewActivity(kSale, 1, 18.5, -1, 0), 400},
      {NewActivity(kSale, 1, 18.5, 1, -1), 400},
      {NewActivity(kSale, 1, -5, 1, 1), 400},
      {NewActivity(kSale, 1, 1e12, 1, 1), 400},
      {NewActivity(kSale, 1, 18.5, 2000000000, 0), 400},
      {NewActivity(kExpense, 0, -3, 1, 0, "x"), 400},
      {withId(NewActivity(kSale, 1, 18.5, 1, 1), 999999), 404},
      {withId(NewActivity(kSale, 1, 18.5, 1, 1), -4), 404},
  };
  // Read once before the loop and compared once after it: if any refused case left a trace, the
  // full list or the vehicle would differ.
  const auto activities = Rows("activities", "activities", token);
  const auto before = Vehicle(token, vehicle);
  for (const auto& c : cases) {
    const auto reply = api->Post(ApiClient::Api("activities"), c.body, token);
    EXPECT_EQ(reply.status, c.status) << c.body;
    EXPECT_TRUE(reply.IsEnvelope()) << reply.body;
    EXPECT_FALSE(reply.FirstMessage().empty());
  }
  EXPECT_EQ(Rows("activities", "activities", token), activities);
  EXPECT_EQ(Vehicle(token, vehicle), before);
}

}  // namespace
