// Starting without coverage: the app opens on the last synchronisation when
// the server cannot be reached, and catches up once it is back.

#include <cstdio>
#include <regex>

#include "E2eTest.h"
#include "harness/ServerView.h"

namespace Velmora::E2e {
namespace {

class Offline : public E2eTest {
 protected:
  // A server that keeps its company on disk, so that it can stop and come
  // back on the same address with the same data.
  void StartKeptServer(const std::string& port = "0") {
    std::vector<std::string> options = {"--data", serverData};
    if (port == "0") options.insert(options.end(), {"--seed", "demo"});
    options.insert(options.end(), {"--port", port});
    server = std::make_unique<DevServer>(VELMORA_DEVSERVER_PATH, options);
    ASSERT_TRUE(server->Started()) << "devserver said: " << server->FirstLine();
    root = server->Root();
  }
  std::string Port() const {
    std::smatch match;
    return std::regex_search(root, match, std::regex(R"(:(\d+)/$)")) ? match[1].str() : "0";
  }
  // The dashboard as the driver reads it: stock, day, report total.
  struct Seen {
    std::string butane, propane, damaged, total;
    bool dayOpen = false;
  };
  Seen Look(const std::string& expectedTotal) {
    Seen seen;
    seen.butane = app->Text("DashboardForm/butaLabel");
    seen.propane = app->Text("DashboardForm/pr11Label");
    seen.damaged = app->Text("DashboardForm/butaDamagedLabel");
    seen.dayOpen = app->Active("DashboardForm/SectionDayOpen");
    ExpectOk(app->Tap("DashboardForm/ShowDailyReportBtn"));
    ExpectOk(app->WaitForText("DashboardForm/DailyReportTotal", expectedTotal, 20));
    seen.total = app->Text("DashboardForm/DailyReportTotal");
    ExpectOk(app->Tap("DashboardForm/HideDailyReportBtn"));
    return seen;
  }
  void ExpectSame(const Seen& a, const Seen& b) {
    EXPECT_EQ(a.butane, b.butane);
    EXPECT_EQ(a.propane, b.propane);
    EXPECT_EQ(a.damaged, b.damaged);
    EXPECT_EQ(a.dayOpen, b.dayOpen);
    EXPECT_EQ(a.total, b.total);
  }

  // "Actualizar" with the server back: as after any "Actualizar", the
  // dashboard goes and comes back refreshed, without the banner.
  void CatchUp() {
    ExpectOk(app->Tap("DashboardForm/NetworkBtn"));
    ExpectOk(app->WaitFor("DashboardForm", false, 20));
    ExpectOk(app->WaitFor("DashboardForm", true));
    ExpectOk(app->WaitFor("Loading", false));
    EXPECT_FALSE(app->Active("DashboardForm/OfflineBanner"));
    EXPECT_FALSE(app->Active("Dialog")) << app->Text("Dialog/Message");
  }

  std::string serverData = dir.File("server");
  std::string root;
};

TEST_F(Offline, TheAppOpensOnTheLastSynchronisationAndCatchesUpWhenTheServerIsBack) {
  StartKeptServer();
  StartApp();
  LogIn();
  ExpectOk(app->WaitFor("Loading", false));
  const std::string total = Money(ServerView(root, kDriver, kPassword).CurrentDay().TotalCents());
  const Seen online = Look(total);
  ASSERT_TRUE(online.dayOpen) << "the demo driver's day is open";
  ASSERT_EQ(QuitApp(), 0);

  server.reset();  // out of coverage
  StartApp({"--prod-root", root});
  ExpectOk(app->WaitFor("DashboardForm/OfflineBanner", true));
  EXPECT_TRUE(std::regex_match(app->Text("DashboardForm/OfflineLabel"),
                               std::regex("Sin conexión · datos de las [0-2][0-9]:[0-5][0-9]")))
      << app->Text("DashboardForm/OfflineLabel");
  EXPECT_FALSE(app->Active("Dialog"));
  EXPECT_FALSE(app->Active("LoginForm"));
  ExpectSame(Look(total), online);

  StartKeptServer(Port());  // coverage again
  CatchUp();
  ExpectSame(Look(total), online);
  const std::string log = server->Log();
  const std::size_t check = log.find("GET /api/v1/application");
  const std::size_t user = log.find("GET /api/v1/users/me");
  const std::size_t lists = log.find("GET /api/v1/messages");
  ASSERT_NE(check, std::string::npos) << log;
  EXPECT_LT(check, user) << log;
  EXPECT_LT(user, lists) << log;
  EXPECT_EQ(QuitApp(), 0);
}

TEST_F(Offline, ASaleKeptWhileOfflineGoesOnceOnTheWayBackAndTheListsAreTheServers) {
  StartKeptServer();
  StartApp();
  LogIn();
  ExpectOk(app->WaitFor("Loading", false));
  const std::size_t before = ServerView(root, kDriver, kPassword).Activities().size();
  ASSERT_EQ(QuitApp(), 0);

  server.reset();  // out of coverage
  StartApp({"--prod-root", root});
  ExpectOk(app->WaitFor("DashboardForm/OfflineBanner", true));
  ExpectOk(app->WaitFor("Loading", false));
  const int paid = std::stoi(app->Text("DashboardForm/butaPaidLabel"));
  FillSale(2);
  ExpectKept("RegisterSaleForm", 5);  // at once: no request to wait for
  EXPECT_EQ(app->Text("DashboardForm/PendingLabel"), "Pendientes de enviar: 1");
  EXPECT_TRUE(app->Active("DashboardForm/OfflineBanner"));

  StartKeptServer(Port());  // coverage again
  CatchUp();
  EXPECT_FALSE(app->Active("DashboardForm/PendingStrip"));

  // Once, after the session and before the lists.
  const ServerView view(root, kDriver, kPassword);
  const auto all = view.Activities();
  ASSERT_EQ(all.size(), before + 1);
  EXPECT_EQ(all[0]["units"], 2);
  const std::string log = server->Log();
  EXPECT_EQ(CountOf(log, "POST /api/v1/activities"), 1) << log;
  const std::size_t user = log.find("GET /api/v1/users/me");
  const std::size_t sale = log.find("POST /api/v1/activities");
  const std::size_t lists = log.find("GET /api/v1/vehicles");
  EXPECT_LT(log.find("GET /api/v1/application"), user) << log;
  EXPECT_LT(user, sale) << log;
  EXPECT_LT(sale, lists) << log;
  // The server's lists: the stock with the sale, its day's total.
  EXPECT_EQ(app->Text("DashboardForm/butaPaidLabel"), std::to_string(paid + 2));
  Look(Money(view.CurrentDay().TotalCents()));
  EXPECT_EQ(QuitApp(), 0);
}

TEST_F(Offline, WithoutASnapshotTheStartSaysTheServerCannotBeReachedAsBefore) {
  StartKeptServer();
  StartApp();
  LogIn();
  ExpectOk(app->WaitFor("Loading", false));
  ASSERT_EQ(QuitApp(), 0);
  ASSERT_EQ(std::remove((dataDir + "/offline-snapshot").c_str()), 0) << "the synchronisation kept a snapshot";

  server.reset();
  StartApp({"--prod-root", root});
  ExpectOk(app->WaitForText("Dialog/Title", "Iniciar sesión"));
  ExpectOk(app->WaitFor("Dialog", true));
  EXPECT_EQ(app->Text("Dialog/Message").rfind("No ha sido posible conectar con el servidor.", 0), 0u)
      << app->Text("Dialog/Message");
  EXPECT_FALSE(app->Active("DashboardForm"));
  EXPECT_EQ(QuitApp(), 0);
}

}  // namespace
}  // namespace Velmora::E2e
