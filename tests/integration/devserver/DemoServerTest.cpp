/*
 * Starts one devserver process per test and talks to it over HTTP the way the app does. Start
 * launches the process and points the client at the port the server reports; Login then supplies
 * the token that the other helpers send. Vehicle, FindActivity and UserId read through Rows, which
 * checks the envelope and the row count for them.
 */
#include "DemoServerTest.h"

#include <ctime>

#include <fmt/format.h>

#include "RecordBodies.h"

void DemoServerTest::Start(const std::vector<std::string>& extra) {
  std::vector<std::string> args = {"--port", "0", "--memory", "--seed", "demo", "--faults"};
  // Extra arguments follow the defaults, so BigSeedTest's "--seed big" comes after "--seed demo"
  // and counts on the later value winning.
  args.insert(args.end(), extra.begin(), extra.end());
  server = std::make_unique<DevServerProcess>(args);
  // A fatal failure returns from Start here with api still null; GoogleTest then skips the test
  // body, because this runs inside SetUp.
  ASSERT_TRUE(server->Started()) << "first line: " << server->FirstLine() << "\n" << server->Log();
  api = std::make_unique<ApiClient>(server->Port());
}

DemoServerTest::Session DemoServerTest::Login(const std::string& email, const std::string& password) {
  const auto reply = api->Post(ApiClient::Api("sessions"), Json{{"email", email}, {"password", password}});
  EXPECT_EQ(reply.status, 201) << reply.body;
  if (reply.status != 201) return {};
  const auto& data = reply.json["data"];
  return {data["loginSessionId"].get<std::int64_t>(), data["accesstoken"].get<std::string>(),
          data["refreshtoken"].get<std::string>()};
}

Json DemoServerTest::Rows(const std::string& resource, const std::string& member, const std::string& token) {
  const auto reply = api->Get(ApiClient::Api(resource), token);
  EXPECT_EQ(reply.status, 200) << reply.body;
  EXPECT_TRUE(reply.IsEnvelope()) << reply.body;
  // EXPECT does not stop the helper, and indexing a missing "data" of a const reply is undefined,
  // so a failed request leaves here with no rows.
  if (reply.status != 200) return Json::array();
  const auto& data = reply.json["data"];
  EXPECT_EQ(data["rows_returned"].get<std::size_t>(), data[member].size());
  return data[member];
}

Json DemoServerTest::Vehicle(const std::string& token, std::int64_t id) {
  for (const auto& v : Rows("vehicles", "vehicles", token)) {
    if (v["id"] == id) return v;
  }
  ADD_FAILURE() << "no vehicle " << id;
  return Json::object();
}

Json DemoServerTest::FindActivity(const std::string& token, std::int64_t id) {
  for (const auto& a : Rows("activities", "activities", token)) {
    if (a["id"] == id) return a;
  }
  // Unlike in Vehicle, a missing activity records no failure: the null lets a test check for
  // absence.
  return Json();
}

std::int64_t DemoServerTest::UserId(const std::string& token) {
  const auto users = Rows("users/me", "users", token);
  return users.empty() ? 0 : users[0]["id"].get<std::int64_t>();
}

Json DemoServerTest::NewActivity(int operation, int product, double price, int units, int pickedUp,
                                 const std::string& payload) {
  return Velmora::Testing::ActivityBody({{"operation", operation},
                                         {"product", product},
                                         {"units", units},
                                         {"price", price},
                                         {"saleWOPickup", pickedUp},
                                         {"payload", payload}});
}

Json DemoServerTest::NewMessage() { return Velmora::Testing::FreshMessage(); }

std::int64_t DemoServerTest::Register(const std::string& token, const Json& activity) {
  const auto reply = api->Post(ApiClient::Api("activities"), activity, token);
  EXPECT_EQ(reply.status, 201) << reply.body;
  const auto first = reply.FirstMessage();
  const auto semicolon = first.find(';');
  if (reply.status != 201 || semicolon == std::string::npos) return 0;
  EXPECT_EQ(first.substr(semicolon), ";Actividad registrada");
  // The id stands before the semicolon: "41;Actividad registrada" gives 41.
  return std::stoll(first.substr(0, semicolon));
}

std::string TodayText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year 124 and tm_mon 2 stand for 2024 and March, hence the offsets.
  return fmt::format("{:04}-{:02}-{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}
