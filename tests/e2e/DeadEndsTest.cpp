// No dead ends: start-up, first synchronisation and session faults, each
// caused with the devserver's fault switches, must leave the driver on a
// screen with a way forward, and the dashboard offers only what the working
// day allows.

#include <nlohmann/json.hpp>

#include "E2eTest.h"
#include "harness/LoopbackHttp.h"

namespace Velmora::E2e {
namespace {

using Json = nlohmann::json;

constexpr const char* kUnreachable =
    "No ha sido posible conectar con el servidor.\n\nRevise su conexión e inténtelo de nuevo.";
constexpr const char* kSessionExpired = "Su sesión ha caducado, debe identificarse de nuevo";

class DeadEnds : public E2eTest {
 protected:
  void StartFaultyServer() { StartServer({"--faults"}); }


  // Lets the dialog's entrance and the quick-succession guard pass, then
  // taps one of its buttons.
  void Answer(const std::string& button) {
    ExpectOk(app->WaitFor("Dialog/" + button, true));
    ExpectOk(app->Wait(0.7));
    ExpectOk(app->Tap("Dialog/" + button));
  }
  static std::string DataQuestion(const std::string& reason) {
    return "No se han podido cargar los datos del servidor.\n\n" + reason + "\n\n¿Desea intentarlo de nuevo?";
  }
};

TEST_F(DeadEnds, AStartUpCheckThatFailsAgainAfterTheRetryStaysOnScreen) {
  StartFaultyServer();
  Fault({{"path", "application"}, {"method", "GET"}, {"status", 500}, {"times", 1}});
  // The retried check fails once more, 0.7 s after the first dialog closed:
  // after the quick-succession guard, before the retry of that dialog's hide.
  Fault({{"path", "application"},
         {"method", "GET"},
         {"status", 503},
         {"delayMs", 700},
         {"body", R"({"statusCode":503,"success":false,"messages":["Servicio en pausa"]})"},
         {"times", 1}});
  StartApp();
  ExpectOk(app->WaitForText("Dialog/Message", std::string(kUnreachable) + "\n\nFallo simulado"));
  Answer("OkBtn");
  ExpectOk(app->WaitForText("Dialog/Message", std::string(kUnreachable) + "\n\nServicio en pausa"));
  ExpectOk(app->WaitFor("Dialog", true));
  // Past the moment the first dialog's retried hide would have come.
  ExpectOk(app->Wait(1.2));
  EXPECT_TRUE(app->Active("Dialog")) << AppLog();
  EXPECT_TRUE(app->Active("Dialog/OkBtn"));

  Answer("OkBtn");
  ExpectOk(app->WaitFor("LoginForm", true));
  ExpectOk(app->Wait(1.2));
  EXPECT_TRUE(app->Active("LoginForm"));
  EXPECT_FALSE(app->Active("Dialog"));
}

TEST_F(DeadEnds, AFailedFirstSyncOfARestoredSessionAsksAndTriesAgain) {
  StartFaultyServer();
  StartApp();
  LogIn();
  ASSERT_EQ(QuitApp(), 0);

  Fault({{"path", "activities"}, {"method", "GET"}, {"status", 500}, {"times", 1}});
  StartApp();
  ExpectOk(app->WaitForText("Dialog/Title", "Actualizar datos"));
  ExpectOk(app->WaitFor("Dialog", true));
  EXPECT_EQ(app->Text("Dialog/Message"), DataQuestion("Fallo simulado"));
  EXPECT_TRUE(app->Active("Dialog/AcceptBtn"));
  EXPECT_TRUE(app->Active("Dialog/CancelBtn"));
  EXPECT_FALSE(app->Active("LoginForm"));

  Answer("AcceptBtn");
  ExpectOk(app->WaitFor("DashboardForm", true));
  ExpectOk(app->WaitFor("Loading", false));
  ExpectOk(app->WaitFor("Dialog", false));
  EXPECT_EQ(app->Text("DashboardForm/DriverLabel"), "Lucía Martín");
  EXPECT_EQ(CountOf(server->Log(), "GET /api/v1/activities"), 3) << server->Log();
  EXPECT_EQ(CountOf(server->Log(), "POST /api/v1/sessions"), 1) << "no second login";
}

TEST_F(DeadEnds, AFirstSyncThatKeepsFailingLetsTheDriverOutWithoutAStraySession) {
  StartFaultyServer();
  Fault({{"path", "activities"}, {"method", "GET"}, {"status", 500}, {"times", 1}});
  // The second failure comes after the question has gone, so that the one
  // shown next is told apart from the one going.
  Fault({{"path", "activities"}, {"method", "GET"}, {"status", 500}, {"delayMs", 1200}, {"times", 1}});
  StartApp();
  ExpectOk(app->WaitFor("LoginForm", true));
  ExpectOk(app->Type("LoginForm/LoginInput", kDriver));
  ExpectOk(app->Type("LoginForm/PasswordInput", kPassword));
  ExpectOk(app->Tap("LoginForm/SaveBtn"));
  ExpectOk(app->WaitForText("Dialog/Title", "Actualizar datos"));
  ExpectOk(app->WaitFor("Dialog/AcceptBtn", true));
  EXPECT_EQ(app->Text("Dialog/Message"), DataQuestion("Fallo simulado"));
  // Logged in: the login screen with its "Entrar" goes.
  ExpectOk(app->WaitFor("LoginForm", false));

  Answer("AcceptBtn");
  ExpectOk(app->WaitFor("Dialog", false));
  ExpectOk(app->WaitFor("Loading", true));
  ASSERT_TRUE(ServerLogged("GET /api/v1/activities 500", 2)) << server->Log();
  ExpectOk(app->WaitFor("Dialog/AcceptBtn", true));
  ExpectOk(app->WaitFor("Loading", false));
  EXPECT_FALSE(app->Active("LoginForm"));

  Answer("CancelBtn");
  ExpectOk(app->WaitFor("LoginForm", true));
  ExpectOk(app->WaitFor("Loading", false));
  EXPECT_FALSE(app->Active("DashboardForm"));
  EXPECT_EQ(app->Text("LoginForm/LoginInput"), kDriver);
  EXPECT_EQ(CountOf(server->Log(), "DELETE /api/v1/sessions/"), 1) << server->Log();

  // The server is fine again: one more login, and the first session was closed.
  ExpectOk(app->Wait(0.7));
  ExpectOk(app->Tap("LoginForm/SaveBtn"));
  ExpectOk(app->WaitFor("DashboardForm", true));
  EXPECT_EQ(CountOf(server->Log(), "POST /api/v1/sessions "), 2) << server->Log();
  EXPECT_EQ(CountOf(server->Log(), "DELETE /api/v1/sessions/"), 1) << server->Log();
}

TEST_F(DeadEnds, ARefusedRefreshInTheMiddleOfTheDayEndsOnTheLoginScreen) {
  StartFaultyServer();
  StartApp();
  LogIn();
  ExpectOk(app->WaitFor("Loading", false));
  ASSERT_EQ(PostJson(server->Root(), "_faults/expire-tokens", R"({"refresh": true})"), 200);

  ExpectOk(app->Wait(0.7));
  ExpectOk(app->Tap("DashboardForm/FooterPanel/NetworkBtn"));
  ExpectOk(app->WaitForText("Dialog/Title", "Actualizar datos"));
  ExpectOk(app->WaitFor("Dialog/OkBtn", true));
  const std::string message = app->Text("Dialog/Message");
  EXPECT_EQ(message.rfind(std::string(kSessionExpired) + "\n\n", 0), 0u) << message;
  Answer("OkBtn");
  ExpectOk(app->WaitFor("LoginForm", true));
  ExpectOk(app->WaitFor("DashboardForm", false));
  // The user name and the remembered password are still offered.
  EXPECT_EQ(app->Text("LoginForm/LoginInput"), kDriver);
  EXPECT_EQ(app->Text("LoginForm/PasswordInput"), kPassword);
  ASSERT_EQ(QuitApp(), 0);

  // The dead session was dropped from the key store: the next start asks
  // nothing about it and goes straight to the login screen.
  const int userFetches = CountOf(server->Log(), "GET /api/v1/users/me");
  const int refreshes = CountOf(server->Log(), "PATCH /api/v1/sessions/");
  StartApp();
  ExpectOk(app->WaitFor("LoginForm", true));
  EXPECT_FALSE(app->Active("Dialog"));
  EXPECT_EQ(CountOf(server->Log(), "GET /api/v1/users/me"), userFetches) << server->Log();
  EXPECT_EQ(CountOf(server->Log(), "PATCH /api/v1/sessions/"), refreshes) << server->Log();
  LogIn();
}

// ---- The dashboard's operations by working-day state ------------------------

struct Offer {
  const char* path;
  bool dayOpen, dayLeftOpen, noDay;
};
const Offer kOffers[] = {
    {"SectionDayOpen/EndDayBtn", true, false, false},
    {"SectionClosePending/EndDayBtn", false, true, false},
    {"SectionDayClosed/BeginDayBtn", false, false, true},
    {"RegisterSaleBtn", true, false, false},
    {"RegisterDeliveryBtn", true, false, false},
    {"RegisterFaultyBtn", true, false, false},
    {"RegisterExpenseBtn", true, false, false},
    {"RegisterIncomeBtn", true, false, false},
    {"AditionalLoadBtn", true, false, false},
    {"ChangeVehicleBtn", true, false, true},
    {"ReportBtn", true, true, false},
    {"HistoryBtn", true, true, true},
    {"RegisterIncidenceBtn", true, true, true},
    {"CloseSessionBtn", true, true, true},
    {"FooterPanel/ShowDailyReportBtn", true, true, true},
    {"FooterPanel/MessagesBtn", true, true, true},
    {"FooterPanel/NetworkBtn", true, true, true},
};

class DashboardOffers : public DeadEnds {
 protected:
  // The dashboard's buttons against the offer of one state.
  void ExpectOffered(bool Offer::*state, const char* what) {
    for (const Offer& offer : kOffers) {
      EXPECT_EQ(app->Active(std::string("DashboardForm/") + offer.path), offer.*state) << what << ": " << offer.path;
    }
  }
  // Every activities fetch answers `activities` from now on; then the refresh.
  void RefreshWithActivities(const Json& activities, const std::string& panel) {
    ClearFaults();
    Json body = {{"statusCode", 200}, {"success", true}, {"messages", Json::array()}};
    body["data"] = {{"rows_returned", activities.size()}, {"activities", activities}};
    Fault({{"path", "activities"}, {"method", "GET"}, {"status", 200}, {"body", body.dump()}, {"times", 0}});
    ExpectOk(app->Wait(0.7));
    ExpectOk(app->Tap("DashboardForm/FooterPanel/NetworkBtn"));
    // The panel turns the moment the data is in; the dashboard then goes
    // and comes back once the quick-succession guard lets it.
    ExpectOk(app->WaitFor("DashboardForm/" + panel, true));
    ExpectOk(app->Wait(1.0));
    ExpectOk(app->WaitFor("DashboardForm", true));
    ExpectOk(app->WaitFor("Loading", false));
  }
};

TEST_F(DashboardOffers, OnlyTheOperationsTheWorkingDayAllows) {
  StartFaultyServer();
  StartApp();
  LogIn();  // the demo driver has a day open today
  ExpectOk(app->WaitFor("DashboardForm/SectionDayOpen", true));
  ExpectOffered(&Offer::dayOpen, "day open");

  // A day begun on an earlier date and never closed.
  Json leftOpen = {{"id", 900},         {"activityDate", "2020-01-02 07:30:00"},
                   {"operation", 1},    {"payload", "S1;10;5;2;0;0;0;0"},
                   {"driver", 1},       {"vehicle", 1}};
  RefreshWithActivities(Json::array({leftOpen}), "SectionClosePending");
  ExpectOffered(&Offer::dayLeftOpen, "day left open");

  RefreshWithActivities(Json::array(), "SectionDayClosed");
  ExpectOffered(&Offer::noDay, "no day open");
  // Still a way into the day.
  ExpectOk(app->Wait(0.7));
  ExpectOk(app->Tap("DashboardForm/SectionDayClosed/BeginDayBtn"));
  ExpectOk(app->WaitFor("BeginDayForm", true));
}

}  // namespace
}  // namespace Velmora::E2e
