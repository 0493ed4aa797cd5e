// The dashboard of the demo driver against what the devserver holds.

#include <cmath>

#include <nlohmann/json.hpp>

#include "E2eTest.h"
#include "harness/ServerView.h"

namespace Velmora::E2e {
namespace {

using Json = nlohmann::json;

// The test works out each expected figure from the server's raw data and compares it with the
// label the app shows. It needs the first load finished, so it waits for Loading to go before
// reading labels.
class Dashboard : public E2eTest {};

TEST_F(Dashboard, ShowsTheSeededVehicleTheUnreadBadgeAndTheDaysTotals) {
  StartServer();
  StartApp();
  LogIn();
  ExpectOk(app->WaitFor("DashboardForm", true));
  ExpectOk(app->WaitFor("Loading", false));

  // This local hides the fixture's `server`, hence the `this->` in its own initialiser.
  const ServerView server(this->server->Root(), kDriver, kPassword);
  const int driver = server.Data("users/me")["users"][0]["id"].get<int>();
  const Json vehicles = server.Data("vehicles")["vehicles"];
  Json vehicle;
  for (const auto& v : vehicles) {
    if (v["driver"].get<int>() == driver) vehicle = v;
  }
  ASSERT_TRUE(vehicle.is_object()) << "the demo driver has a vehicle";
  for (const char* stem : {"buta", "pr11", "pr35", "glp", "c901", "c904", "c907"}) {
    for (const char* group : {"", "Paid", "Unpaid", "Damaged"}) {
      // The empty group gives the plain counter: "buta" is read from butaLabel and "butaPaid" from
      // butaPaidLabel, 28 labels in all.
      const std::string field = std::string(stem) + group;
      EXPECT_EQ(app->Text("DashboardForm/" + field + "Label"), std::to_string(vehicle[field].get<int>())) << field;
    }
  }
  EXPECT_TRUE(app->Active("DashboardForm/SectionDayOpen")) << "the demo driver's day is open";

  int unread = 0;
  const Json messages = server.Data("messages")["messages"];
  for (const auto& m : messages) {
    if (m["recipient"].get<int>() == driver && m["readAt"].get<std::string>().empty()) ++unread;
  }
  ASSERT_GT(unread, 0);
  EXPECT_TRUE(app->Active("DashboardForm/MessagesBadge"));
  EXPECT_EQ(app->Text("DashboardForm/MessagesCounter"), std::to_string(unread));

  // The day: every activity newer than the latest begin of day.
  long long sales = 0, expenses = 0, incomes = 0;
  const Json activities = server.Data("activities")["activities"];
  for (const auto& a : activities) {
    const int operation = a["operation"].get<int>();
    // The list comes newest first, so stopping at the first begin of day leaves only the current
    // day's activities. In another order the sums would be wrong.
    if (operation == 1) break;
    // The unit price is rounded to cents before multiplying, as a double may fall just short:
    // 17.35 becomes 1735, and three units make 5205.
    if (operation == 3) sales += std::llround(a["price"].get<double>() * 100) * a["units"].get<int>();
    if (operation == 11) expenses += Cents(a["total"]);
    if (operation == 17) incomes += Cents(a["total"]);
  }
  ExpectOk(app->Tap("DashboardForm/ShowDailyReportBtn"));
  // Waiting for the net total shows that the report has been filled in, so the labels below can be
  // read at once.
  ExpectOk(app->WaitForText("DashboardForm/DailyReportTotal", Money(sales + incomes - expenses), 20));
  EXPECT_EQ(app->Text("DashboardForm/DailyReportSalesTotal"), Money(sales));
  EXPECT_EQ(app->Text("DashboardForm/DailyReportExpensesTotal"), Money(expenses));
  EXPECT_EQ(app->Text("DashboardForm/DailyReportIncomesTotal"), Money(incomes));
  EXPECT_NE(app->Text("DashboardForm/BeginDate"), "-");
  // The day is still open, so it has a begin date but no end date.
  EXPECT_EQ(app->Text("DashboardForm/EndDate"), "-");
  EXPECT_EQ(QuitApp(), 0);
}

}  // namespace
}  // namespace Velmora::E2e
