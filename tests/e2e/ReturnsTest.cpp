// The return form driven as the demo driver would: a faulty return and a
// termination against what the devserver then holds, on the dashboard's
// counters and in its daily report; and a registration the server refuses.

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "E2eTest.h"
#include "harness/LoopbackHttp.h"
#include "harness/ServerView.h"

namespace Velmora::E2e {
namespace {

using Json = nlohmann::json;

class Returns : public E2eTest {
 protected:
  ServerView View() const { return ServerView(server->Root(), kDriver, kPassword); }
  Json Activities() const { return View().Data("activities")["activities"]; }
  // The demo driver's vehicle as the server keeps it.
  Json Vehicle() const {
    const ServerView view = View();
    const int driver = view.Data("users/me")["users"][0]["id"].get<int>();
    const Json vehicles = view.Data("vehicles")["vehicles"];
    for (const auto& v : vehicles) {
      if (v["driver"].get<int>() == driver) return v;
    }
    return Json();
  }

  // The day's takings as the report totals them: sales and incomes less
  // expenses, in cents, of every activity newer than the latest begin of day.
  long long DayTotal() const {
    long long total = 0;
    for (const auto& a : Activities()) {
      const int operation = a["operation"].get<int>();
      if (operation == 1) break;
      if (operation == 3) total += Cents(a["price"]) * a["units"].get<int>();
      if (operation == 17) total += Cents(a["total"]);
      if (operation == 11) total -= Cents(a["total"]);
    }
    return total;
  }

  // From the dashboard to the form, the type, the product, the units
  // stepped up by `plus` (+10 first) and the note; then Save.
  void Fill(int type, int product, int plus, const std::string& note) {
    ExpectOk(app->Tap("DashboardForm/RegisterFaultyBtn"));
    ExpectOk(app->WaitFor("RegisterReturnForm", true));
    ExpectOk(app->WaitFor("Loading", false));
    ExpectOk(app->Tap("RegisterReturnForm/TypeBtn" + std::to_string(type)));
    ExpectOk(app->Tap("RegisterReturnForm/ProductBtn" + std::to_string(product)));
    for (; plus >= 10; plus -= 10) ExpectOk(app->Tap("RegisterReturnForm/ButtonPlus10"));
    for (; plus > 0; --plus) ExpectOk(app->Tap("RegisterReturnForm/ButtonPlus"));
    if (!note.empty()) ExpectOk(app->Type("RegisterReturnForm/NoteEd", note));
    ExpectOk(app->Tap("RegisterReturnForm/SaveBtn"));
  }
  void BackOnTheDashboard() {
    ExpectOk(app->WaitFor("RegisterReturnForm", false, 20));
    ExpectOk(app->WaitFor("DashboardForm", true, 20));
    ExpectOk(app->WaitFor("Loading", false, 20));
  }
  // A report list's rows as "product quantity place".
  std::vector<std::string> Rows(const std::string& row) {
    std::vector<std::string> rows;
    for (int i = 0; app->Active("DashboardForm/" + row + std::to_string(i)); ++i) {
      const std::string path = "DashboardForm/" + row + std::to_string(i) + "/";
      rows.push_back(app->Text(path + "Product") + " " + app->Text(path + "Quantity") + " " +
                     app->Text(path + "Place"));
    }
    return rows;
  }
  static bool Has(const std::vector<std::string>& rows, const std::string& row) {
    return std::find(rows.begin(), rows.end(), row) != rows.end();
  }
};

TEST_F(Returns, AFaultyReturnAndATerminationReachTheServerTheCountersAndTheReport) {
  StartServer();
  StartApp();
  LogIn();
  ExpectOk(app->WaitFor("Loading", false));
  const Json before = Vehicle();
  ASSERT_TRUE(before.is_object());
  const std::size_t count = Activities().size();

  // Two faulty P-11 (the demo van has some left), then 11 butane withdrawn.
  Fill(0, 1, 1, "válvula dañada; no cierra");
  BackOnTheDashboard();
  Fill(1, 0, 10, "baja de contrato");
  BackOnTheDashboard();

  const Json activities = Activities();
  ASSERT_EQ(activities.size(), count + 2);
  struct Expected {
    int operation, product, units;
    const char* payload;
  } expected[] = {{5, 1, 11, "baja de contrato"}, {6, 2, 2, "válvula dañada; no cierra"}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(expected[i].payload);
    const Json& a = activities[i];
    EXPECT_EQ(a["operation"], expected[i].operation);
    EXPECT_EQ(a["product"], expected[i].product);
    EXPECT_EQ(a["units"], expected[i].units);
    EXPECT_EQ(a["payload"], expected[i].payload);
    EXPECT_EQ(a["price"], 0);
    EXPECT_EQ(a["saleWOPickup"], 0);
    EXPECT_EQ(a["vehicle"], before["id"]);
  }

  // The faulty ones are damaged stock now, on the server and the dashboard;
  // the withdrawn butane is no stock of the vehicle's.
  const Json after = Vehicle();
  EXPECT_EQ(after["pr11Damaged"].get<int>(), before["pr11Damaged"].get<int>() + 2);
  EXPECT_EQ(after["buta"], before["buta"]);
  EXPECT_EQ(after["butaDamaged"], before["butaDamaged"]);
  EXPECT_EQ(app->Text("DashboardForm/pr11DamagedLabel"), std::to_string(after["pr11Damaged"].get<int>()));
  EXPECT_EQ(app->Text("DashboardForm/butaLabel"), std::to_string(after["buta"].get<int>()));

  ExpectOk(app->Tap("DashboardForm/ShowDailyReportBtn"));
  ExpectOk(app->WaitFor("DashboardForm/DailyTermination0", true, 20));
  ExpectOk(app->WaitFor("DashboardForm/DailyFaulty0", true, 20));
  EXPECT_TRUE(Has(Rows("DailyTermination"), "Butano 11 baja de contrato")) << ::testing::PrintToString(
      Rows("DailyTermination"));
  EXPECT_TRUE(Has(Rows("DailyFaulty"), "P-11 2 válvula dañada; no cierra"))
      << ::testing::PrintToString(Rows("DailyFaulty"));
  ExpectOk(app->Tap("DashboardForm/HideDailyReportBtn"));

  // The next entry starts with the type used last.
  ExpectOk(app->Tap("DashboardForm/RegisterFaultyBtn"));
  ExpectOk(app->WaitFor("RegisterReturnForm", true));
  EXPECT_EQ(app->Text("RegisterReturnForm/UnitsTitleLabel"), "RECOGIDAS");
  EXPECT_EQ(QuitApp(), 0);
}

TEST_F(Returns, ARegistrationTheServerRefusesShowsItsReasonAndRegistersNothing) {
  StartServer({"--faults"});
  StartApp();
  LogIn();
  ExpectOk(app->WaitFor("Loading", false));
  const Json before = Vehicle();
  const std::size_t count = Activities().size();

  Json refusal = Refusal("activities", "POST", 409, "El vehículo no tiene asignado este conductor");
  refusal["times"] = 1;
  Fault(refusal);
  Fill(0, 1, 0, "fuga");
  ExpectOk(app->WaitFor("Dialog/Message", true, 20));
  EXPECT_EQ(app->Text("Dialog/Title"), "Registrar operación");
  EXPECT_NE(app->Text("Dialog/Message").find("El vehículo no tiene asignado este conductor"), std::string::npos)
      << app->Text("Dialog/Message");
  ExpectOk(app->Tap("Dialog/OkBtn"));
  ExpectOk(app->WaitFor("Dialog", false));
  // The form stays as the driver left it.
  EXPECT_TRUE(app->Active("RegisterReturnForm"));
  EXPECT_EQ(app->Text("RegisterReturnForm/UnitsLabel"), "1");
  EXPECT_EQ(app->Text("RegisterReturnForm/NoteEd"), "fuga");

  EXPECT_EQ(Activities().size(), count) << "nothing registered";
  EXPECT_EQ(Vehicle()["pr11Damaged"], before["pr11Damaged"]);
  ExpectOk(app->Tap("RegisterReturnForm/CancelBtn"));
  BackOnTheDashboard();
  EXPECT_EQ(app->Text("DashboardForm/pr11DamagedLabel"), std::to_string(before["pr11Damaged"].get<int>()));
  // The report, once it is built whole (its total comes last), has no such row.
  ExpectOk(app->Tap("DashboardForm/ShowDailyReportBtn"));
  ExpectOk(app->WaitForText("DashboardForm/DailyReportTotal", Money(DayTotal()), 20));
  EXPECT_FALSE(Has(Rows("DailyFaulty"), "P-11 1 fuga"));
  EXPECT_EQ(QuitApp(), 0);
}

}  // namespace
}  // namespace Velmora::E2e
