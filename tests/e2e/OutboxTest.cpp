// Working without coverage: operations kept on the phone while the server
// cannot be reached, and sent once, in order, with their photos and their
// times, when it can again.

#include <csignal>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "E2eTest.h"
#include "harness/LoopbackHttp.h"
#include "harness/SamplePhoto.h"
#include "harness/ServerView.h"

namespace Velmora::E2e {
namespace {

using Json = nlohmann::json;

// A devserver that keeps its data in a folder of the test, so that it can be
// stopped and started again on the same port, as a server that goes away.
class Outbox : public E2eTest {
 protected:
  void StartKeptServer() {
    const std::string port = std::to_string(_port);
    server = std::make_unique<DevServer>(VELMORA_DEVSERVER_PATH, std::vector<std::string>{"--data", serverData, "--seed",
                                                                                        "demo", "--faults", "--port", port});
    ASSERT_TRUE(server->Started()) << "devserver said: " << server->FirstLine();
    std::smatch match;
    const std::string root = server->Root();
    ASSERT_TRUE(std::regex_search(root, match, std::regex(R"(:(\d+)/)")));
    _port = std::stoi(match[1].str());
  }
  void StopServer() {
    server->Stop();
    server.reset();
  }
  void SetUp() override {
    StartKeptServer();
    KeepPhotosAsTaken();
    StartApp();
    LogIn();
    ExpectOk(app->WaitFor("Loading", false));
  }

  ServerView View() const { return ServerView(server->Root(), kDriver, kPassword); }
  void Tap(const std::string& path) { ExpectOk(app->Tap(path)); }
  void Open(const std::string& button, const std::string& form) {
    Tap("DashboardForm/" + button);
    ExpectOk(app->WaitFor(form, true));
    ExpectOk(app->Wait(0.7));
  }
  void TypeOn(const std::string& form, const std::string& keypad, const std::string& digits) {
    for (char digit : digits) Tap(form + "/" + keypad + "Key" + std::string(1, digit));
  }
  void Photo(const std::string& form, const std::string& picture) {
    ExpectOk(app->Request({{"cmd", "camera"}, {"mode", "file"}, {"file", picture}}));
    Tap(form + "/AddPhotoBtn");
    ExpectOk(app->WaitFor(form + "/ViewPhotoBtn", true));
  }
  // The times the day's list shows for what waits, newest first.
  std::vector<std::string> PendingTimes() {
    Tap("DashboardForm/ReportBtn");
    ExpectOk(app->WaitFor("ReportForm", true));
    ExpectOk(app->Wait(0.7));
    std::vector<std::string> times;
    for (int i = 0; app->Text("ReportForm/ActivityItem" + std::to_string(i) + "/StatusMark") == "PENDIENTE"; ++i) {
      times.push_back(app->Text("ReportForm/ActivityItem" + std::to_string(i) + "/ActivityDate"));
    }
    Tap("ReportForm/BackBtn");
    ExpectOk(app->WaitFor("DashboardForm", true));
    ExpectOk(app->Wait(0.7));
    return times;
  }
  // Waits until the server's log holds `line` (it writes it before it goes on).
  bool ServerLogged(const std::string& line) {
    for (int i = 0; i < 200; ++i) {
      if (server->Log().find(line) != std::string::npos) return true;
      app->Wait(0.1);
    }
    return false;
  }

  std::string serverData = dir.File("server");
  int _port = 0;
};

TEST_F(Outbox, KeptWhileTheServerIsDownThenSentOnceInOrderWithThePhotoAndTheirTimes) {
  const std::string picture = dir.File("albaran.jpg");
  const std::string receipt = dir.File("recibo.jpg");
  ASSERT_TRUE(WriteSamplePhoto(picture, 3));
  ASSERT_TRUE(WriteSamplePhoto(receipt, 2));
  const std::size_t before = View().Activities().size();
  StopServer();

  FillSale(2);
  ExpectKept("RegisterSaleForm");
  Open("RegisterDeliveryBtn", "RegisterDeliveryForm");
  Tap("RegisterDeliveryForm/ProductBtn1");
  ExpectOk(app->Type("RegisterDeliveryForm/DeliverySiteEd", "Bar Central"));
  Photo("RegisterDeliveryForm", picture);
  Tap("RegisterDeliveryForm/SaveBtn");
  ExpectKept("RegisterDeliveryForm");
  Open("RegisterExpenseBtn", "RegisterExpenseForm");
  Tap("RegisterExpenseForm/ButtonEdit");
  ExpectOk(app->WaitFor("RegisterExpenseForm/EditPricesPanel", true));
  TypeOn("RegisterExpenseForm", "EditPrices", "4520");
  Tap("RegisterExpenseForm/EditPricesKeyAccept");
  ExpectOk(app->WaitFor("RegisterExpenseForm/EditPricesPanel", false));
  ExpectOk(app->Type("RegisterExpenseForm/ConceptDescriptionEd", "Gasoil"));
  Photo("RegisterExpenseForm", receipt);
  Tap("RegisterExpenseForm/SaveBtn");
  ExpectKept("RegisterExpenseForm");

  EXPECT_EQ(app->Text("DashboardForm/PendingLabel"), "Pendientes de enviar: 3");
  EXPECT_TRUE(app->Active("DashboardForm/PendingNote"));
  const std::vector<std::string> times = PendingTimes();
  ASSERT_EQ(times.size(), 3u);

  StartKeptServer();
  Tap("DashboardForm/SendNowBtn");
  ExpectOk(app->WaitFor("DashboardForm/PendingStrip", false, 30));
  ExpectOk(app->WaitFor("Loading", false, 30));
  EXPECT_FALSE(app->Active("Dialog")) << app->Text("Dialog/Message");
  EXPECT_FALSE(app->Active("DashboardForm/PendingNote"));

  // Each once, in the order they were made, at the times they were made;
  // the delivery with its picture.
  const ServerView view = View();
  const Json all = view.Activities();
  ASSERT_EQ(all.size(), before + 3);
  const int kinds[] = {11, 4, 3};  // newest first
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(all[i]["operation"], kinds[i]);
    EXPECT_EQ(all[i]["activityDate"].get<std::string>().substr(0, 16), times[i]);
  }
  EXPECT_EQ(all[2]["units"], 2);
  EXPECT_EQ(all[1]["payload"], "Bar Central");
  EXPECT_TRUE(view.StoredPhoto(all[1]) == SamplePhotoBytes(3));
  EXPECT_TRUE(view.StoredPhoto(all[0]) == SamplePhotoBytes(2));
  EXPECT_EQ(QuitApp(), 0);
}

TEST_F(Outbox, TheTimerSendsWhatWasKeptOnceTheServerIsBack) {
  const std::size_t before = View().Activities().size();
  StopServer();
  FillSale(1);
  ExpectKept("RegisterSaleForm");
  ASSERT_TRUE(app->Active("DashboardForm/PendingStrip"));
  StartKeptServer();
  // The first try comes 30 s after the failure, by itself.
  ExpectOk(app->WaitFor("DashboardForm/PendingStrip", false, 60));
  EXPECT_EQ(View().Activities().size(), before + 1);
  EXPECT_EQ(QuitApp(), 0);
}

TEST_F(Outbox, ASaleWhoseAnswerWasHeldWhenTheAppDiedIsThereOnceAfterItStartsAgain) {
  const std::size_t before = View().Activities().size();
  Fault({{"path", "activities"}, {"method", "POST"}, {"status", 0}, {"delayAfterMs", 8000}});
  FillSale(3);
  ASSERT_TRUE(ServerLogged("fault: holding the answer to POST /api/v1/activities"));
  EXPECT_EQ(View().Activities().size(), before + 1) << "committed before the answer";
  ASSERT_EQ(kill(app->Pid(), SIGKILL), 0);
  app->WaitForExit();
  app.reset();

  StartApp();
  ExpectOk(app->WaitFor("DashboardForm", true, 30));
  ExpectOk(app->WaitFor("Loading", false, 30));
  // Sent again under its key: the server answers with what it did. Both
  // requests reached it (the held one is logged once its hold ends), so the
  // sale was not simply dropped by the restarted app.
  ExpectOk(app->WaitFor("DashboardForm/PendingStrip", false, 30));
  ASSERT_TRUE(E2eTest::ServerLogged("POST /api/v1/activities 201", 2)) << server->Log();
  const Json all = View().Activities();
  ASSERT_EQ(all.size(), before + 1);
  EXPECT_EQ(all[0]["units"], 3);
  EXPECT_FALSE(app->Active("Dialog")) << app->Text("Dialog/Message");
  EXPECT_EQ(QuitApp(), 0);
}

TEST_F(Outbox, OneRefusedOnTheWayIsShownRefusedAndTheOnesBehindItGo) {
  const std::size_t before = View().Activities().size();
  StopServer();
  for (int units = 1; units <= 3; ++units) {
    FillSale(units);
    ExpectKept("RegisterSaleForm");
  }
  StartKeptServer();
  Fault(Refusal("activities", "POST", 409, "La oficina ya registró esta venta"));
  Tap("DashboardForm/SendNowBtn");
  ExpectOk(app->WaitFor("DashboardForm/PendingStrip", false, 30));
  ExpectOk(app->WaitFor("Loading", false, 30));
  const Json all = View().Activities();
  ASSERT_EQ(all.size(), before + 2);
  EXPECT_EQ(all[0]["units"], 3);
  EXPECT_EQ(all[1]["units"], 2);

  Tap("DashboardForm/ReportBtn");
  ExpectOk(app->WaitFor("ReportForm", true));
  EXPECT_EQ(app->Text("ReportForm/ActivityItem0/StatusMark"), "RECHAZADA");
  EXPECT_EQ(app->Text("ReportForm/ActivityItem0/ActivityOperation"), "Butano [1x18,50 €]");
  EXPECT_NE(app->Text("ReportForm/ActivityItem0/RefusalLabel").find("La oficina ya registró esta venta"),
            std::string::npos)
      << app->Text("ReportForm/ActivityItem0/RefusalLabel");
  // Discarded, it is gone.
  ExpectOk(app->Wait(0.7));
  Tap("ReportForm/ActivityItem0/DiscardBtn");
  ExpectOk(app->WaitForText("Dialog/Title", "Descartar operación"));
  ExpectOk(app->Wait(0.7));
  Tap("Dialog/AcceptBtn");
  ExpectOk(app->WaitFor("Dialog", false));
  EXPECT_FALSE(app->Active("ReportForm/ActivityItem0/StatusMark"));
  EXPECT_EQ(QuitApp(), 0);
}

}  // namespace
}  // namespace Velmora::E2e
