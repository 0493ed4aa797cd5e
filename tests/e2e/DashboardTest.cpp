// The dashboard of the demo driver against what the devserver holds.

#include <cmath>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "E2eTest.h"
#include "harness/LoopbackHttp.h"
#include "harness/ServerView.h"

namespace Velmora::E2e {
namespace {

using Json = nlohmann::json;

class Dashboard : public E2eTest {};

// Expected values are worked out here from the server's own JSON, read with the driver's
// credentials, and never from the app. StartServer has to come before StartApp, which hands the
// server's root to the app.
TEST_F(Dashboard, ShowsTheSeededVehicleTheUnreadBadgeAndTheDaysTotals) {
  StartServer();
  StartApp();
  LogIn();
  ExpectOk(app->WaitFor("DashboardForm", true));
  ExpectOk(app->WaitFor("Loading", false));

  // This local hides the fixture's `server` for the rest of the test, hence `this->server` in its
  // own initialiser.
  const ServerView server(this->server->Root(), kDriver, kPassword);
  const int driver = server.Data("users/me")["users"][0]["id"].get<int>();
  const Json vehicles = server.Data("vehicles")["vehicles"];
  // Stays null when no vehicle carries the driver's id, so the is_object check stops the test
  // before any field is read; with several matches the last one wins.
  Json vehicle;
  for (const auto& v : vehicles) {
    if (v["driver"].get<int>() == driver) vehicle = v;
  }
  ASSERT_TRUE(vehicle.is_object()) << "the demo driver has a vehicle";
  // One name serves both sides: "buta" + "Paid" reads vehicle["butaPaid"] and the label
  // DashboardForm/butaPaidLabel.
  for (const char* stem : {"buta", "pr11", "pr35", "glp", "c901", "c904", "c907"}) {
    for (const char* group : {"", "Paid", "Unpaid", "Damaged"}) {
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
  // With nothing unread the badge checks below would prove nothing, so the seed must hold at least
  // one such message.
  ASSERT_GT(unread, 0);
  EXPECT_TRUE(app->Active("DashboardForm/MessagesBadge"));
  EXPECT_EQ(app->Text("DashboardForm/MessagesCounter"), std::to_string(unread));

  // The day: every activity newer than the latest begin of day.
  long long sales = 0, expenses = 0, incomes = 0;
  // The early break relies on the list coming newest first: with operations 3, 11, 1, 3 the last
  // sale lies before the begin of day and is not counted.
  const Json activities = server.Data("activities")["activities"];
  for (const auto& a : activities) {
    const int operation = a["operation"].get<int>();
    if (operation == 1) break;
    // Rounded to whole cents before multiplying, since 19.99 * 100 falls just short of 1999 as a
    // double. A price of 18.50 with 2 units adds 3700.
    if (operation == 3) sales += std::llround(a["price"].get<double>() * 100) * a["units"].get<int>();
    if (operation == 11) expenses += Cents(a["total"]);
    if (operation == 17) incomes += Cents(a["total"]);
  }
  ExpectOk(app->Tap("DashboardForm/ShowDailyReportBtn"));
  // The balance is waited for, the rows after it are read at once. Sales 3700, incomes 500 and
  // expenses 1200 give Money(3000).
  ExpectOk(app->WaitForText("DashboardForm/DailyReportTotal", Money(sales + incomes - expenses), 20));
  EXPECT_EQ(app->Text("DashboardForm/DailyReportSalesTotal"), Money(sales));
  EXPECT_EQ(app->Text("DashboardForm/DailyReportExpensesTotal"), Money(expenses));
  EXPECT_EQ(app->Text("DashboardForm/DailyReportIncomesTotal"), Money(incomes));
  EXPECT_NE(app->Text("DashboardForm/BeginDate"), "-");
  EXPECT_EQ(app->Text("DashboardForm/EndDate"), "-");
  EXPECT_EQ(QuitApp(), 0);
}

// "Actualizado a las HH:mm" of this machine's local time now.
std::string UpdatedNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  std::snprintf(text, sizeof text, "Actualizado a las %02d:%02d", local.tm_hour, local.tm_min);
  return text;
}

// Under the stock, when the data last came: set by the login's and the
// refresh's synchronisation, kept when a refresh fails.
TEST_F(Dashboard, TheLastUpdateIsTheLastSynchronisationThatWentThrough) {
  StartServer({"--faults"});
  StartApp();
  // Taken before the login, because the minute may turn meanwhile: with 10:59 here and 11:00 on
  // the label, the second comparison, made after the fact, still matches.
  const std::string before = UpdatedNow();
  LogIn();
  ExpectOk(app->WaitFor("Loading", false));
  const std::string first = app->Text("DashboardForm/LastUpdateLabel");
  EXPECT_TRUE(first == before || first == UpdatedNow()) << first;
  Settle();

  Fault({{"path", "vehicles"}, {"method", "GET"}, {"status", 500}});
  ExpectOk(app->Tap("DashboardForm/NetworkBtn"));
  ExpectOk(app->WaitFor("Dialog/OkBtn", true));
  ExpectOk(app->Tap("Dialog/OkBtn"));
  ExpectOk(app->WaitFor("Dialog", false));
  ClearFaults();
  // Shown again, the dashboard still says when the data last came.
  ExpectOk(app->Tap("DashboardForm/RegisterIncidenceBtn"));
  ExpectOk(app->WaitFor("RegisterIncidenceForm/CancelBtn", true));
  Settle();
  ExpectOk(app->Tap("RegisterIncidenceForm/CancelBtn"));
  ExpectOk(app->WaitFor("DashboardForm", true));
  EXPECT_EQ(app->Text("DashboardForm/LastUpdateLabel"), first);
  Settle();

  const std::string refreshed = UpdatedNow();
  ExpectOk(app->Tap("DashboardForm/NetworkBtn"));
  // Seeing the loading screen come up first matters: a wait for its absence alone could be met
  // before the refresh began, and the old label would be read.
  ExpectOk(app->WaitFor("Loading", true));
  ExpectOk(app->WaitFor("Loading", false));
  Settle();
  const std::string second = app->Text("DashboardForm/LastUpdateLabel");
  EXPECT_TRUE(second == refreshed || second == UpdatedNow()) << second;
  EXPECT_EQ(QuitApp(), 0);
}

}  // namespace
}  // namespace Velmora::E2e
