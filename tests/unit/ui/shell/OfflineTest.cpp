/*
 * Checks how the app starts and works without its server: it opens on the snapshot of the last
 * synchronisation, shows the offline banner, and keeps trying until a check succeeds. The fixture
 * writes a session and a snapshot to the fake stores before building the app, because the start-up
 * decides from them, and then answers the application check by hand. From there a test either
 * fails the tries to watch their timing, or registers routes and lets AnswerFromRoutes carry the
 * way back through the session, the user and the lists. Counts of sent requests serve throughout
 * as proof that nothing else left the phone.
 */
#include <nlohmann/json.hpp>

#include "api/StorageKeys.h"
#include "ui/AppFixture.h"
#include "ui/dashboard/DashboardUI.h"
#include "ui/login/LoginUI.h"
#include "ui/sale/RegisterSaleUI.h"
#include "ui/shell/DialogUI.h"
#include "ui/shell/Style.h"
#include "ui/update/UpdateDialogUI.h"
#include "ui/vehicle/VehicleChangeUI.h"

namespace Velmora::Testing {
namespace {

using S = ZidodAzuvuzaAppSections;
using Json = nlohmann::json;

// These ids tie the stored data together: the session id is in the snapshot's key and in the
// sessions/4 route, and the driver id is in the key, on the vehicle and on the message's
// recipient.
constexpr int kSession = 4;
constexpr int kDriver = 7;

// The app started on a phone that keeps a session and, unless a test says
// otherwise, the snapshot of its last synchronisation, two hours ago: the
// day was opened yesterday and never closed.
class Offline : public AppFixture {
 protected:
  // With accessValid false the access token expired 60 s ago while the refresh token lasts another
  // day, so the way back has to renew the session before asking for anything else. Call it before
  // Build, as the start-up reads these values.
  void StoreSession(bool accessValid = true) {
    secure.SetInt(StorageKeys::kSessionId, kSession);
    secure.SetText(StorageKeys::kAccessToken, "access-token-1");
    secure.SetText(StorageKeys::kRefreshToken, "refresh-token-1");
    const DateTime now = clock.Now();
    secure.SetText(StorageKeys::kAccessExpiry, FormatDate(now.AddSeconds(accessValid ? 3600 : -60), DateFormat::StoredExpiry));
    secure.SetText(StorageKeys::kRefreshExpiry, FormatDate(now.AddSeconds(86400), DateFormat::StoredExpiry));
  }
  // The key says whose snapshot it is by server, session and driver; a test passes another key to
  // check that it is not used. The time kept with it is hoursAgo before the clock's now, and the
  // banner shows that time.
  void StoreSnapshot(Platform::SnapshotKey key = {"production", kSession, kDriver}, double hoursAgo = 2,
                     const std::string& dayOpened = "2024-03-11") {
    const Json vehicle = {{"id", 4}, {"plate", "1234-ABC"}, {"driver", kDriver}, {"buta", 12}, {"pr11", 3}};
    // Newest first: a sale at 07:45 and the start of the day at 07:30, with no end of day after
    // it. Whether the day counts as open or as not closed then depends only on dayOpened.
    const Json activities = Json::array(
        {{{"id", 21},
          {"activityDate", dayOpened + " 07:45:00"},
          {"operation", static_cast<int>(Operations::SALE)},
          {"product", 1},
          {"units", 1}},
         {{"id", 20}, {"activityDate", dayOpened + " 07:30:00"}, {"operation", static_cast<int>(Operations::BEGIN_DAY)}}});
    const Json messages = Json::array({{{"id", 30}, {"recipient", kDriver}, {"message", "Llame a la oficina"}}});
    // The bodies are kept under the paths of the requests they answer, so opening on a snapshot
    // goes through the same five replies as a synchronisation.
    snapshots.Keep(key,
                   {{"users/me", UserReply(), ""},
                    {"vehicles", ListReply("vehicles", Json::array({vehicle})), ""},
                    {"activities", ListReply("activities", activities), ""},
                    {"sites", EmptyList("sites"), ""},
                    {"messages", ListReply("messages", messages), ""}},
                   clock.Now().AddSeconds(-hoursAgo * 3600), {});
    snapshots.Deliver();
  }
  // Builds the app and answers the start-up's application check.
  void StartAndAnswerCheck(const std::function<void(std::size_t)>& answer) {
    // Session and snapshot must already be stored here. After 1.1 s exactly one request is out,
    // the check at index 0, which the callback answers or fails; the 1.5 s that follow leave time
    // for the resulting screen to appear.
    Build();
    Run(1.1);
    ASSERT_EQ(http.SentCount(), 1u);
    answer(0);
    Run(1.5);
  }
  // Leaves the app on the dashboard, offline, with one request sent. That is why later tests
  // compare SentCount with 1 and read new requests from index 1.
  void StartOffline() {
    StoreSession();
    StoreSnapshot();
    StartAndAnswerCheck([this](std::size_t i) { http.FailTransport(i, "Connection refused"); });
    ASSERT_TRUE(Shown("DashboardForm/OfflineBanner"));
  }
  // The requests sent from `from` on, as "METHOD path".
  std::vector<std::string> SentSince(std::size_t from) {
    std::vector<std::string> sent;
    for (std::size_t i = from; i < http.SentCount(); ++i) {
      const auto& request = http.SentAt(i).request;
      sent.push_back(request.method + " " + request.url.substr(std::string("https://prod.test/api/v1/").size()));
    }
    return sent;
  }
  // What a successful way back answers.
  void RouteCatchUp(const std::string& version = "1.0.0") {
    // Registering an answer does not cause a request: the PATCH is there for tests whose access
    // token has expired and goes unused in the others.
    http.Route("GET", "/api/v1/application", 200, ApplicationReply(version));
    http.Route("PATCH", "/api/v1/sessions/4", 200, LoginReply());
    http.Route("GET", "/api/v1/users/me", 200, UserReply());
    RouteEmptySync();
  }
  std::string Banner() { return Find<Scene::Label>("DashboardForm/OfflineLabel")->Text(); }
  DialogUI& Dialog() { return *manager().Dialog; }
};

// ---- The start-up ------------------------------------------------------------

struct StartCase {
  const char* name;
  bool session;
  // Without a value no snapshot is stored at all; with one, its key may belong to another session
  // or server.
  std::optional<Platform::SnapshotKey> snapshot;
  int status;  // 0: no answer at all; 1: a page that is not the server's
  bool opens;
};

class OfflineStart : public Offline, public ::testing::WithParamInterface<StartCase> {};

TEST_P(OfflineStart, TheAppOpensOnItsSnapshotOnlyWhenTheServerIsNotReached) {
  const StartCase& c = GetParam();
  if (c.session) StoreSession();
  if (c.snapshot) StoreSnapshot(*c.snapshot);
  // Three kinds of failure are told apart: no transport, a 200 whose body is not the server's
  // JSON, as a Wi-Fi login page gives, and a genuine error status with the server's own body.
  StartAndAnswerCheck([&](std::size_t i) {
    if (c.status == 0) {
      http.FailTransport(i, "Connection refused");
    } else if (c.status == 1) {
      http.Respond(i, 200, "<html><body>Inicie sesión en la red Wi-Fi</body></html>");
    } else {
      http.Respond(i, c.status, Refusal(c.status, "No disponible"));
    }
  });
  if (!c.opens) {
    // As without a snapshot: the dialog, and closing it asks again.
    ASSERT_TRUE(Shown("Dialog"));
    EXPECT_EQ(Dialog().Title->Text(), "Iniciar sesión");
    // Searching backwards from position 0 can only match at the start, so this checks the
    // beginning of the message and leaves the rest free.
    EXPECT_EQ(Dialog().Message->Text().rfind("No ha sido posible conectar con el servidor.", 0), 0u);
    EXPECT_FALSE(Shown("DashboardForm"));
    EXPECT_FALSE(api().IsOffline());
    return;
  }
  EXPECT_TRUE(Shown("DashboardForm"));
  EXPECT_FALSE(Shown("Dialog"));
  EXPECT_FALSE(Shown("Loading"));
  EXPECT_TRUE(Shown("DashboardForm/OfflineBanner"));
  // The clock stands at 09:00 and the snapshot is two hours old, hence 07:00. The labels below
  // show the 12 and the 3 of the stored vehicle.
  EXPECT_EQ(Banner(), "Sin conexión · datos de las 07:00");
  EXPECT_EQ(Find<Scene::Label>("DashboardForm/butaLabel")->Text(), "12");
  EXPECT_EQ(Find<Scene::Label>("DashboardForm/pr11Label")->Text(), "3");
  EXPECT_TRUE(Shown("DashboardForm/SectionClosePending")) << "a day opened yesterday is not closed";
  EXPECT_EQ(Find<Scene::Label>("DashboardForm/MessagesCounter")->Text(), "1");
  EXPECT_EQ(http.SentCount(), 1u) << "no session check: nothing more is sent until coverage returns";
}

// No answer, 503, 429 and a foreign page all count as the server not being reached, so the
// snapshot opens. A 404 is an answer from the server and does not. The remaining cases have no
// answer either but lack a session or a snapshot whose key matches both session and server.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineStart,
    ::testing::Values(
        StartCase{"NoAnswer", true, Platform::SnapshotKey{"production", kSession, kDriver}, 0, true},
        StartCase{"ServerUnavailable", true, Platform::SnapshotKey{"production", kSession, kDriver}, 503, true},
        StartCase{"TooManyRequests", true, Platform::SnapshotKey{"production", kSession, kDriver}, 429, true},
        StartCase{"WifiLoginPage", true, Platform::SnapshotKey{"production", kSession, kDriver}, 1, true},
        StartCase{"RefusedCheck", true, Platform::SnapshotKey{"production", kSession, kDriver}, 404, false},
        StartCase{"NoSnapshot", true, std::nullopt, 0, false},
        StartCase{"NoSession", false, Platform::SnapshotKey{"production", kSession, kDriver}, 0, false},
        StartCase{"AnotherSessionsSnapshot", true, Platform::SnapshotKey{"production", kSession + 1, kDriver}, 0,
                  false},
        StartCase{"TheOtherServersSnapshot", true, Platform::SnapshotKey{"development", kSession, kDriver}, 0,
                  false}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(Offline, TheBannerIsOneLineAboveTheStatePanelAndEveryTileOfTheDayStaysInSight) {
  StoreSession();
  // Opened today, the day is active rather than pending to close, so the panel with the day's
  // tiles is the one on screen.
  StoreSnapshot({"production", kSession, kDriver}, 2, "2024-03-12");  // a day opened today
  StartAndAnswerCheck([this](std::size_t i) { http.FailTransport(i, "Connection refused"); });
  auto rect = [this](const std::string& name) { return runtime.Find("DashboardForm/" + name)->ComputedRect(); };
  const Scene::Rect banner = rect("OfflineBanner");
  EXPECT_GE(banner.Top(), rect("TitleLabel").Bottom());
  EXPECT_LE(banner.Bottom(), rect("SectionDayOpen").Top());
  EXPECT_LE(banner.height, Style::kBodySize + Style::kGap) << "one line";
  EXPECT_EQ(Find<Scene::Label>("DashboardForm/LastUpdateLabel")->Text(), "Actualizado a las 07:00")
      << "the snapshot's time";
  // The visible area of the scrolling list. Each tile has to lie inside it, so the banner must not
  // push the last ones out of reach without scrolling.
  const Scene::Rect view = rect("ActivitySR");
  for (const char* tile : {"RegisterSaleBtn", "RegisterDeliveryBtn", "RegisterFaultyBtn", "RegisterExpenseBtn",
                           "RegisterIncomeBtn", "RegisterIncidenceBtn", "AditionalLoadBtn", "ChangeVehicleBtn",
                           "ReportBtn", "HistoryBtn", "CloseSessionBtn"}) {
    ASSERT_TRUE(Shown(std::string("DashboardForm/") + tile)) << tile;
    EXPECT_GE(rect(tile).Top(), view.Top()) << tile;
    EXPECT_LE(rect(tile).Bottom(), view.Bottom()) << tile;
  }

  // Back online the state panel takes the banner's place.
  const float offlineTop = rect("SectionDayOpen").Top();
  RouteCatchUp();
  Find<Scene::Button>("DashboardForm/NetworkBtn")->Click();
  AnswerFromRoutes();
  Run(1.5);
  ASSERT_FALSE(Shown("DashboardForm/OfflineBanner"));
  // A smaller top is higher on the screen: the panel has to move up by more than the banner's own
  // height, which covers the gap beside it too.
  EXPECT_LT(rect("SectionDayOpen").Top(), offlineTop - DashboardUI::kOfflineBannerHeight);
}

TEST_F(Offline, ADamagedSnapshotIsIgnoredWithALogLineAndTheStartGoesOnAsWithoutOne) {
  StoreSession();
  StoreSnapshot();
  // Dropping the last 10 bytes stands for a file that was cut short. It has to be rejected as a
  // whole, not used in part.
  snapshots.file->resize(snapshots.file->size() - 10);
  StartAndAnswerCheck([this](std::size_t i) { http.FailTransport(i, "Connection refused"); });
  EXPECT_TRUE(log.Contains(Fakes::CapturingLog::Level::Warning, "snapshot on the phone is not used")) << log.All();
  ASSERT_TRUE(Shown("Dialog"));
  EXPECT_EQ(Dialog().Title->Text(), "Iniciar sesión");
  EXPECT_FALSE(Shown("DashboardForm"));
}

TEST_F(Offline, WithASnapshotTheCheckWaitsFourSecondsAndItsLateAnswerIsCaughtUpWith) {
  StoreSession();
  StoreSnapshot();
  Build();
  Run(1.1);
  ASSERT_EQ(http.SentCount(), 1u);
  // The limit is bracketed from both sides: 3.8 s later the loading panel is still up, and at 3.8
  // + 0.4 = 4.2 s the dashboard has opened.
  Run(3.8);
  EXPECT_TRUE(Shown("Loading"));
  EXPECT_FALSE(Shown("DashboardForm"));
  Run(0.4);
  EXPECT_TRUE(Shown("DashboardForm/OfflineBanner")) << "four seconds after the check was sent";
  EXPECT_FALSE(Shown("Loading"));
  // Twice the first retry step of 30 s, so a timer started when the dashboard opened would have
  // shown a second request by now.
  Run(60);
  EXPECT_EQ(http.SentCount(), 1u) << "the check on its way is the first try: no second one beside it";

  http.ClearRoutes();
  http.Route("GET", "/api/v1/users/me", 200, UserReply());
  // Registered ahead of the empty lists so that this vehicle, with 5 instead of the snapshot's 12,
  // is the one answered. The different number shows that the label comes from the server.
  http.Route("GET", "/api/v1/vehicles", 200,
             ListReply("vehicles", Json::array({{{"id", 4}, {"plate", "1234-ABC"}, {"driver", kDriver}, {"buta", 5}}})));
  RouteEmptySync();
  // Index 0 is still the start-up's check, answered more than a minute late. It counts as the try,
  // so no new application request follows, and the access token is still valid, so no PATCH does
  // either.
  http.Respond(0, 200, ApplicationReply("1.0.0"));
  AnswerFromRoutes();
  Run(1.5);
  EXPECT_EQ(SentSince(1), (std::vector<std::string>{"GET users/me", "GET vehicles", "GET activities", "GET sites",
                                                    "GET messages"}));
  EXPECT_FALSE(api().IsOffline());
  EXPECT_FALSE(Shown("DashboardForm/OfflineBanner"));
  EXPECT_TRUE(Shown("DashboardForm"));
  EXPECT_EQ(Find<Scene::Label>("DashboardForm/butaLabel")->Text(), "5") << "the server's lists, shown at once";
}

TEST_F(Offline, WithoutASnapshotTheCheckKeepsItsOwnLimits) {
  StoreSession();
  Build();
  Run(1.1);
  // Well past the four seconds used when there is a snapshot: with nothing to open on, the app
  // goes on waiting until the request itself fails.
  Run(10);
  EXPECT_TRUE(Shown("Loading"));
  EXPECT_FALSE(Shown("Dialog"));
  EXPECT_FALSE(Shown("DashboardForm"));
  http.FailTransport(0, "Connection refused");
  Run(1.5);
  EXPECT_TRUE(Shown("Dialog"));
}

// ---- The tries ------------------------------------------------------------------

TEST_F(Offline, TriesFollowTheRetryStepsAndOneOnItsWayIsNeverJoinedByAnother) {
  StartOffline();
  std::vector<double> tries;
  double elapsed = 0;
  while (tries.size() < 6) {
    // Time moves in half-second steps so that each try is seen within 0.5 s of being sent; the 0.6
    // s tolerance below allows for that.
    Run(0.5, 0.5);
    elapsed += 0.5;
    if (http.PendingCount() == 0) continue;
    tries.push_back(elapsed);
    EXPECT_EQ(http.Last().request.url, "https://prod.test/api/v1/application");
    if (tries.size() == 5) {
      // Left unanswered for a long while: still this one only.
      Run(600, 0.5);
      elapsed += 600;
      EXPECT_EQ(http.PendingCount(), 1u);
    }
    http.FailTransport(http.OldestPending(), "Connection refused");
  }
  // The first counts from the failed start-up check, 1.5 s before.
  const double gaps[] = {tries[0] + 1.5, tries[1] - tries[0], tries[2] - tries[1], tries[3] - tries[2],
                         tries[4] - tries[3], tries[5] - tries[4] - 600};
  // The wait doubles from 30 to 120 s, then goes to 300 s and stays there. A try seen at 28.5 s
  // gives a first gap of 28.5 + 1.5 = 30.
  const double expected[] = {30, 60, 120, 300, 300, 300};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(gaps[i], expected[i], 0.6) << "try " << i;
  EXPECT_FALSE(Shown("Dialog")) << "a try nobody asked for says nothing";
  EXPECT_TRUE(Shown("DashboardForm/OfflineBanner"));
}

TEST_F(Offline, TheWayBackRunsTheSessionThenTheSynchronisationAndMovesNoScreen) {
  StoreSession(false);  // the access token expired meanwhile
  StoreSnapshot();
  StartAndAnswerCheck([this](std::size_t i) { http.FailTransport(i, "Connection refused"); });
  // Away from the dashboard on purpose, so that a way back that changed the screen would be
  // noticed.
  manager().ChangeSection(S::Messages, S::None);
  Run(1.5);
  const int writes = snapshots.writes;
  RouteCatchUp();
  // Together with the 3 s already run since the check failed this makes 32.5 s, past the first
  // step of 30 s, so one try is waiting to be answered.
  Run(29.5);
  AnswerFromRoutes();
  Run(0.5);
  // The order matters: the version check comes first, then the renewed token, which the user and
  // the lists need, and the lists last.
  EXPECT_EQ(SentSince(1), (std::vector<std::string>{"GET application", "PATCH sessions/4", "GET users/me",
                                                    "GET vehicles", "GET activities", "GET sites", "GET messages"}));
  EXPECT_FALSE(api().IsOffline());
  EXPECT_TRUE(Shown("MessagesForm")) << "nobody asked: no screen moves";
  EXPECT_FALSE(Shown("Dialog"));
  EXPECT_EQ(snapshots.writes, writes + 2) << "the restore's user, then the synchronisation's lists";
  manager().ChangeSection(S::Dashboard, S::None);
  Run(1.5);
  EXPECT_FALSE(Shown("DashboardForm/OfflineBanner"));
  // Twice the longest step of 300 s, so a retry timer left running would show up here.
  Run(600);
  EXPECT_EQ(http.PendingCount(), 0u);
  EXPECT_EQ(SentSince(1).size(), 7u) << "no tries once back";
}

TEST_F(Offline, ActualizarIsATryThatShowsTheLoadingPanelAndItsFailure) {
  StartOffline();
  Find<Scene::Button>("DashboardForm/NetworkBtn")->Click();
  // Unlike the timed tries, one the driver asks for shows the loading panel at once and, if it
  // fails, says so in a dialog. It also does not wait for the next step.
  EXPECT_TRUE(Shown("Loading"));
  ASSERT_EQ(http.SentCount(), 2u);
  EXPECT_EQ(http.Last().request.url, "https://prod.test/api/v1/application");
  http.FailTransport(1, Platform::TransportFailure::ConnectionRefused);
  Run(1.5);
  EXPECT_FALSE(Shown("Loading"));
  ASSERT_TRUE(Shown("Dialog"));
  EXPECT_EQ(Dialog().Title->Text(), "Actualizar datos");
  EXPECT_EQ(Dialog().Message->Text(), "El servidor no acepta la conexión.") << "the text of the failure's kind";
  EXPECT_TRUE(Shown("DashboardForm/OfflineBanner"));
  Dialog().OkBtn->Click();
  Run(1.5);

  RouteCatchUp();
  Find<Scene::Button>("DashboardForm/NetworkBtn")->Click();
  AnswerFromRoutes();
  Run(1.5);
  EXPECT_FALSE(Shown("Loading"));
  EXPECT_FALSE(Shown("Dialog"));
  EXPECT_TRUE(Shown("DashboardForm"));
  EXPECT_FALSE(Shown("DashboardForm/OfflineBanner"));
}

TEST_F(Offline, AMandatoryUpdateFoundOnTheWayBackWaitsForTheDashboardAndItsCloseQuitsKeepingTheSnapshot) {
  StartOffline();
  manager().ChangeSection(S::History, S::History);
  Run(1.5);
  // Version and minimum version are both raised to 2.0.0, above the 1.0.0 that the other tests
  // answer as current, which makes the update mandatory. Raising only the version, as the next
  // test does, leaves it optional.
  Json reply = Json::parse(ApplicationReply("2.0.0"));
  reply["data"]["minimumVersionName"] = "2.0.0";
  http.Route("GET", "/api/v1/application", 200, reply.dump());
  Run(30);
  AnswerFromRoutes();
  Run(1.5);
  EXPECT_FALSE(Shown("UpdateDialogForm")) << "not over the screen the driver is on";
  // The History section is shown by ReportForm, so this confirms that the driver's screen stayed
  // where it was.
  EXPECT_TRUE(Shown("ReportForm"));
  manager().ChangeSection(S::Dashboard, S::None);
  Run(1.5);
  ASSERT_TRUE(Shown("UpdateDialogForm"));
  UpdateDialogUI& update = *manager().UpdateDialogForm;
  EXPECT_EQ(update.Title->Text(), "Actualizar aplicación");
  // A mandatory update offers no way on: the only choice left is to close the app.
  EXPECT_FALSE(update.ContinueBtn->ActiveSelf());
  // A copy of the bytes, so that the comparison after quitting catches a rewritten snapshot as
  // well as a deleted one.
  const std::string kept = *snapshots.file;
  update.CloseAppBtnClick();
  Run(0.5);
  EXPECT_EQ(appServices.quitCount, 1);
  ASSERT_TRUE(snapshots.file);
  EXPECT_EQ(*snapshots.file, kept);
  EXPECT_EQ(secure.GetText(StorageKeys::kAccessToken), "access-token-1");
}

TEST_F(Offline, AnOptionalUpdateFoundByActualizarGoesOnWithContinuar) {
  StartOffline();
  RouteCatchUp("1.1.0");
  Find<Scene::Button>("DashboardForm/NetworkBtn")->Click();
  AnswerFromRoutes();
  Run(1.5);
  ASSERT_TRUE(Shown("UpdateDialogForm"));
  manager().UpdateDialogForm->ContinueBtnClick();
  // A second round of answers is needed because the way back pauses at the update dialog; the
  // requests after the check go out only once Continuar is pressed.
  AnswerFromRoutes();
  Run(1.5);
  EXPECT_FALSE(api().IsOffline());
  EXPECT_TRUE(Shown("DashboardForm"));
  EXPECT_FALSE(Shown("DashboardForm/OfflineBanner"));
}

TEST_F(Offline, ARefusedRefreshOnTheWayBackEndsTheSessionOnTheLoginScreen) {
  // The expired access token forces the PATCH, whose 401 means that the session cannot be renewed.
  // That is different from not reaching the server: the tries end, the snapshot goes, and the
  // driver has to log in again.
  StoreSession(false);
  StoreSnapshot();
  StartAndAnswerCheck([this](std::size_t i) { http.FailTransport(i, "Connection refused"); });
  http.Route("GET", "/api/v1/application", 200, ApplicationReply("1.0.0"));
  http.Route("PATCH", "/api/v1/sessions/4", 401, Refusal(401, "Refresh token no válido"));
  Run(30);
  AnswerFromRoutes();
  Run(1.5);
  ASSERT_TRUE(Shown("Dialog"));
  EXPECT_EQ(Dialog().Message->Text().rfind("Su sesión ha caducado", 0), 0u);
  Dialog().OkBtn->Click();
  Run(1.5);
  EXPECT_TRUE(Shown("LoginForm"));
  EXPECT_FALSE(api().IsOffline());
  EXPECT_FALSE(snapshots.file);
}

TEST_F(Offline, CoverageLostDuringTheDayShowsTheBannerWithTheLastSynchronisationAndTries) {
  StartWithADriver();
  RouteEmptySync();
  // A full synchronisation at 09:00 gives the banner its time later on; this test stores no
  // snapshot by hand.
  manager().UpdateData();
  AnswerFromRoutes();
  Run(1.5);
  ASSERT_TRUE(Shown("DashboardForm"));
  ASSERT_FALSE(Shown("DashboardForm/OfflineBanner"));
  http.ClearRoutes();
  // Moves the clock to about 10:00, so a banner that showed the present time instead of the last
  // synchronisation's would be told apart.
  clock.Advance(3600);  // an hour of work later

  Find<Scene::Button>("DashboardForm/NetworkBtn")->Click();
  // Taken after the click, so it already includes the request that is about to fail. The single
  // extra one expected below is the timed try 30 s later.
  const std::size_t sent = http.SentCount();
  http.FailTransport(http.OldestPending(), "Connection refused");
  Run(1.5);
  EXPECT_EQ(Dialog().Title->Text(), "Actualizar datos") << "the driver asked";
  EXPECT_TRUE(Shown("DashboardForm/OfflineBanner"));
  EXPECT_EQ(Banner(), "Sin conexión · datos de las 09:00");
  Dialog().OkBtn->Click();
  Run(30);
  ASSERT_EQ(http.SentCount(), sent + 1);
  EXPECT_EQ(http.Last().request.url, "https://prod.test/api/v1/application");
}

// ---- What needs the network, and the session ------------------------------------

TEST_F(Offline, WhatNeedsTheNetworkSaysSoAtOnceWithTheFlowsTitle) {
  StartOffline();
  Models::Activity sale;
  sale.id = 21;
  sale.operation = static_cast<int>(Operations::SALE);
  Models::Vehicle vehicle;
  vehicle.id = 5;
  // EndDay takes a callback for the case where it does not go through; being refused offline has
  // to call it, or the screen that asked would stay waiting.
  bool endDayCancelled = false;
  // Each entry starts a flow that would send something and names the title its refusal must carry.
  // Changing vehicle appears twice, once straight through the manager and once through the form's
  // save button.
  struct Case {
    const char* title;
    std::function<void()> start;
  } cases[] = {
      {"Registrar operación", [&] { manager().RegisterOperation(Operations::BEGIN_DAY, "p", 0, Decimal(), 0, 0); }},
      {"Actualizar operación", [&] { manager().UpdateOperation(sale, "p", 1, Decimal(), 1, 0); }},
      {"Eliminar actividad", [&] { manager().DeleteOperation(sale); }},
      {"Finalizar el día", [&] { manager().EndDay("p", [&] { endDayCancelled = true; }); }},
      {"Cambiar vehículo", [&] { manager().ChangeVehicle(vehicle); }},
      {"Cambiar vehículo", [&] { manager().VehicleChangeForm->SaveBtnClick(); }},
      {"Editar datos personales", [&] { manager().UpdateProfile("a", "b", "c", "d", "e", "f", "g"); }},
      {"Cambiar contraseña", [&] { manager().UpdatePassword("nueva"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    c.start();
    EXPECT_FALSE(Shown("Loading"));
    Run(1.0);  // past the dialog's guard against a show too soon after its hide
    ASSERT_TRUE(Shown("Dialog"));
    EXPECT_EQ(Dialog().Title->Text(), c.title);
    EXPECT_EQ(Dialog().Message->Text(), Manager::kNeedsNetwork);
    // Still just the start-up's check: the refusal comes before any request is made.
    EXPECT_EQ(http.SentCount(), 1u);
    Dialog().OkBtn->Click();
    Run(2.0);
  }
  EXPECT_TRUE(endDayCancelled) << "the close-day screen can be saved again";
}

TEST_F(Offline, AFormRefusedForWantOfTheNetworkCanBeSavedAgain) {
  StartOffline();
  // Activity 21 is the sale in the stored snapshot, so it can be looked up and opened for editing
  // without the server.
  manager().EditActivity(*api().GetLocalActivity(21), ZidodAzuvuzaAppSections::Report);
  Run(2.0);
  ASSERT_TRUE(Shown("RegisterSaleForm/DeleteBtn"));
  // Twice: the refusal leaves the form free, so the second tap asks again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_TRUE(Find<Scene::Button>("RegisterSaleForm/DeleteBtn")->Click());
    EXPECT_EQ(SaidTitle(), "EDITAR VENTA") << "the delete question";
    Answer("AcceptBtn");
    EXPECT_EQ(Said(), Manager::kNeedsNetwork);
    Answer("OkBtn");
    // The form marks itself busy during an operation. If the refusal did not clear that mark, the
    // second pass of the loop could not ask again.
    EXPECT_FALSE(manager().RegisterSaleForm->AlreadyOnOperation());
    EXPECT_TRUE(Shown("RegisterSaleForm"));
  }
  EXPECT_EQ(http.SentCount(), 1u) << "nothing but the start-up's check";
}

TEST_F(Offline, SalirKeepsTheSnapshotAndClosingTheSessionForgetsBothWithoutARequest) {
  StartOffline();
  // The fake only counts the quit, so the same app can go on to close its session. Leaving keeps
  // the snapshot for the next start, while closing the session removes it together with the
  // tokens.
  manager().ExitApp();
  Run(0.5);
  EXPECT_EQ(appServices.quitCount, 1);
  EXPECT_TRUE(snapshots.file);

  manager().CloseSession();
  Run(1.5);
  EXPECT_EQ(http.SentCount(), 1u) << "nothing is sent";
  EXPECT_TRUE(Shown("LoginForm"));
  EXPECT_FALSE(snapshots.file);
  EXPECT_EQ(secure.GetText(StorageKeys::kAccessToken), "");
  EXPECT_FALSE(api().HasStoredSession()) << "the next start shows the login screen";
  EXPECT_FALSE(api().IsOffline());
  Run(600);
  EXPECT_EQ(http.SentCount(), 1u) << "no more tries";
}

}  // namespace
}  // namespace Velmora::Testing
