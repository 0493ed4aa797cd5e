/*
 * Checks how the model records are written as JSON and read back. Writing puts out the fields in
 * declaration order with short floats. Reading forgives missing, null and unknown members but
 * refuses wrong types, with an error that gives the member's path. ParseJson returns a result that
 * tests false on failure: look at it before touching value, and read error for the reason.
 */
#include <gtest/gtest.h>

#include "CommaDecimalLocale.h"
#include "model/Json.h"
#include "model/Response.h"

namespace Velmora::Models {
namespace {

// Widened to double, 13.99f would come out as about 13.98999977, so the text must be the shortest
// one that still names the same float.
TEST(Json, WritesEveryFieldWithShortestFloats) {
  Activity activity;
  activity.price = 13.99f;
  activity.total = 27.98f;
  activity.payload = "Bar Central";
  const Json json = ToJson(activity);
  // Counts the members written, so a field added to Activity must be added here too.
  EXPECT_EQ(json.size(), 19u);
  EXPECT_EQ(DumpJson(json["price"]), "13.99");
  EXPECT_EQ(DumpJson(json["total"]), "27.98");
  EXPECT_EQ(json["id"], 0);
  EXPECT_EQ(json["incidenceState"], 0);
  EXPECT_EQ(json["onlyView"], false);
  // Member order follows the declaration order.
  EXPECT_EQ(ToJsonText(activity).rfind("{\"id\":0,\"activityDate\":\"\",\"operation\":0,", 0), 0u);
}

TEST(Json, VehicleDateTimesAreNeverWrittenNorRead) {
  Vehicle vehicle;
  const Json json = ToJson(vehicle);
  EXPECT_EQ(json.size(), 46u);  // 11 fields and 35 counters
  EXPECT_FALSE(json.contains("driverUpdated"));
  // The date text is ignored, and so is the number given for stockUpdated: a member that is not
  // read cannot be a type error.
  auto read = ParseJson<Vehicle>(R"({"id": 3, "driverUpdated": "2024-01-01 00:00:00", "stockUpdated": 5})");
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(read.value->id, 3);
  EXPECT_EQ(read.value->driverUpdated, DateTime::Min());
}

TEST(Json, ReadsMissingNullAndUnknownMembersTolerantly) {
  auto read = ParseJson<User>(R"({"id": 7, "name": null, "unknown": {"deep": [1, 2]}, "lang": "ca"})");
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(read.value->id, 7);
  EXPECT_EQ(read.value->name, "");
  EXPECT_EQ(read.value->rol, 0);  // missing: fresh default, not the cleared -1
  EXPECT_EQ(read.value->lang, "ca");
}

// An integer member takes any number with no fraction that fits 32 bits: 1.5 and 3000000000 fail,
// 2.0 passes. Numbers and booleans do not stand in for each other, and quoted numbers are refused.
TEST(Json, WrongTypesAreErrorsNamingTheMember) {
  struct Case {
    const char* text;
    const char* member;
  } cases[] = {
      {R"({"id": "7"})", "'id'"},
      {R"({"id": 1.5})", "'id'"},
      {R"({"id": 3000000000})", "'id'"},
      {R"({"price": "13,99"})", "'price'"},
      {R"({"payload": 5})", "'payload'"},
      {R"({"onlyView": 1})", "'onlyView'"},
  };
  for (const auto& c : cases) {
    auto read = ParseJson<Activity>(c.text);
    EXPECT_FALSE(read) << c.text;
    EXPECT_NE(read.error.find(c.member), std::string::npos) << read.error;
  }
  auto nested = ParseJson<ResponseVehicles>(R"({"data": {"rows_returned": 1, "vehicles": [{"id": 1}, {"plate": 4}]}})");
  EXPECT_FALSE(nested);
  // List positions in the path count from 0, so [1] is the second vehicle.
  EXPECT_NE(nested.error.find("data.vehicles[1].plate"), std::string::npos) << nested.error;
  EXPECT_TRUE(ParseJson<Activity>(R"({"id": 2.0})"));  // integral numbers are integers
}

// "[]", "5" and the quoted text are valid JSON but not objects; the others do not parse at all.
// Each must leave a reason in error.
TEST(Json, TextsThatAreNotAnObjectAreErrors) {
  for (const char* text : {"", "[]", "5", "\"x\"", "{", "<html>"}) {
    auto read = ParseJson<Response>(text);
    EXPECT_FALSE(read) << text;
    EXPECT_FALSE(read.error.empty()) << text;
  }
}

TEST(Json, EnvelopesRoundTrip) {
  ResponseActivities response;
  response.statusCode = 200;
  response.success = true;
  response.messages = {"ok"};
  response.data.rows_returned = 1;
  Activity activity;
  activity.id = 57;
  activity.payload = "12;3;1;0;2;1;0;950;300";
  activity.closeDayCash = 9.5f;
  response.data.activities.push_back(activity);

  auto back = ParseJson<ResponseActivities>(ToJsonText(response));
  ASSERT_TRUE(back) << back.error;
  EXPECT_EQ(back.value->statusCode, 200);
  EXPECT_TRUE(back.value->success);
  EXPECT_EQ(back.value->messages, std::vector<std::string>{"ok"});
  // Stops the test if the list came back short, since the next lines index into it.
  ASSERT_EQ(back.value->data.activities.size(), 1u);
  EXPECT_EQ(back.value->data.activities[0].payload, activity.payload);
  // 9.5 is exact in binary, so the float can be compared without a tolerance.
  EXPECT_EQ(back.value->data.activities[0].closeDayCash, 9.5f);

  auto login = ParseJson<ResponseLogin>(
      R"({"statusCode":201,"success":true,"messages":[],"data":{"loginSessionId":4,"accesstoken":"a",)"
      R"("accesstokenExpiresIn":1200,"refreshtoken":"r","refreshtokenExpiresIn":1209600}})");
  ASSERT_TRUE(login) << login.error;
  EXPECT_EQ(login.value->data.loginSessionId, 4);
  EXPECT_EQ(login.value->data.refreshtokenExpiresIn, 1209600);
}

TEST(Json, InvalidUtf8InATextNeverThrowsOnWrite) {
  Message message;
  // 0xE9 opens a three-byte UTF-8 sequence that is never completed. The test asks only that
  // writing does not throw, not what the byte turns into.
  message.message = std::string("caf\xe9", 4);
  EXPECT_NO_THROW(ToJsonText(message));
}

TEST(Json, FloatsAreWrittenTheSameWhateverTheProcessNumberFormat) {
  Testing::CommaDecimalLocale comma;
  if (!comma.Available()) GTEST_SKIP() << "no locale with a decimal comma on this machine";
  Activity sale;
  sale.price = 13.99f;
  sale.total = 27.98f;
  const std::string text = ToJsonText(sale);
  // The comma that closes the member is part of the search, so a longer number such as 13.990000
  // would not match.
  EXPECT_NE(text.find("\"price\":13.99,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"total\":27.98,"), std::string::npos) << text;
}

}  // namespace
}  // namespace Velmora::Models
