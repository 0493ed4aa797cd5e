// What the phone keeps while the app is offline: a save is kept at once, and
// the tries of the way back send it, between the session and the lists.

#include "api/RetrySchedule.h"
#include "ui/OutboxFixture.h"
#include "ui/shell/Manager.h"

namespace Velmora::Testing {
namespace {

class OfflineOutbox : public OutboxFixture {
 protected:
  // Coverage lost during the day: "Actualizar" gets no answer.
  void LoseCoverageOnRefresh() {
    http.ClearRoutes();
    manager().UpdateData();
    FailPending();
    Answer("OkBtn");
    ASSERT_TRUE(api().IsOffline());
    ASSERT_TRUE(Shown("DashboardForm/OfflineBanner"));
  }
  // A sale of `units` butane saved while offline; its try left unanswered.
  void KeepOffline(int units) {
    SaveSale(units);
    ASSERT_EQ(Said(), kKeptText);
    Answer("OkBtn");
  }
  // What the server answers on the way back: the check, the user, every
  // registration, the lists.
  void RouteWayBack() {
    http.Route("GET", "/api/v1/application", 200, ApplicationReply("1.0.0"));
    http.Route("GET", "/api/v1/users/me", 200, UserReply());
    http.Route("POST", "/api/v1/activities", 201, AcceptedReply(90));
    RouteEmptySync();
  }
  // The requests since `from`, as "METHOD path".
  std::vector<std::string> SentSince(std::size_t from) const {
    std::vector<std::string> sent;
    for (std::size_t i = from; i < http.SentCount(); ++i) {
      const auto& request = http.SentAt(i).request;
      sent.push_back(request.method + " " + request.url.substr(std::string("https://prod.test/api/v1/").size()));
    }
    return sent;
  }
  bool Offline() { return api().IsOffline(); }
};

TEST_F(OfflineOutbox, ASaveIsKeptAtOnceWithoutARequestAndATryFollows) {
  LoseCoverageOnRefresh();
  const std::size_t sent = http.SentCount();
  SaveSale(2);
  EXPECT_FALSE(Shown("Loading")) << "nothing to wait for";
  EXPECT_EQ(Said(), kKeptText);
  EXPECT_EQ(SaidTitle(), "Registrar operación");
  Run(1.0);
  EXPECT_TRUE(Shown("DashboardForm")) << "routed as saved";
  EXPECT_FALSE(Shown("RegisterSaleForm"));
  EXPECT_EQ(Queue().WaitingCount(), 1);
  EXPECT_EQ(SentSince(sent), std::vector<std::string>{"GET application"}) << "a try, and no registration";

  // The try fails quietly: the dialog is the kept one, the banner stays.
  FailPending();
  EXPECT_EQ(Said(), kKeptText);
  Answer("OkBtn");
  EXPECT_EQ(Said(), kNoDialog);
  EXPECT_TRUE(Shown("DashboardForm/OfflineBanner"));
  EXPECT_TRUE(Shown("DashboardForm/PendingStrip"));
}

TEST_F(OfflineOutbox, TheWayBackSendsTheQueueBetweenTheSessionAndTheListsOnceEach) {
  LoseCoverageOnRefresh();
  const std::size_t sent = http.SentCount();
  KeepOffline(1);
  FailPending();  // the try after the first save
  KeepOffline(2);
  FailPending();
  ASSERT_EQ(Queue().WaitingCount(), 2);

  RouteWayBack();
  Run(RetryDelaySeconds(2) + 1);
  Settle();
  EXPECT_EQ(SentSince(sent),
            (std::vector<std::string>{"GET application", "GET application", "GET application", "GET users/me",
                                      "POST activities", "POST activities", "GET vehicles", "GET activities",
                                      "GET sites", "GET messages"}));
  EXPECT_TRUE(Queue().Empty());
  EXPECT_FALSE(Offline());
  EXPECT_FALSE(Shown("DashboardForm/OfflineBanner"));
  EXPECT_FALSE(Shown("DashboardForm/PendingStrip"));
  EXPECT_EQ(Said(), kNoDialog) << "nobody asked";
  Run(600);
  EXPECT_EQ(SentSince(sent).size(), 10u) << "nothing more: no second synchronisation, no timer";
}

TEST_F(OfflineOutbox, APassThatStopsOnTheWayEndsTheTryAsAFailedOneAndTheTriesGoOn) {
  LoseCoverageOnRefresh();
  KeepOffline(2);
  FailPending();
  http.ClearRoutes();
  http.Route("GET", "/api/v1/application", 200, ApplicationReply("1.0.0"));
  http.Route("GET", "/api/v1/users/me", 200, UserReply());
  http.Route("POST", "/api/v1/activities",
             Fakes::FakeHttpClient::TransportFailed(Platform::TransportFailure::ConnectionRefused));
  const std::size_t sent = http.SentCount();
  Run(RetryDelaySeconds(1) + 1);
  Settle();
  EXPECT_EQ(SentSince(sent), (std::vector<std::string>{"GET application", "GET users/me", "POST activities"}))
      << "no lists after a pass that stopped";
  EXPECT_TRUE(Offline());
  EXPECT_EQ(Queue().WaitingCount(), 1);
  EXPECT_EQ(Said(), kNoDialog);

  // The next try comes on the next step, and only a try.
  const std::size_t later = http.SentCount();
  Run(RetryDelaySeconds(2) - 8);
  EXPECT_EQ(http.SentCount(), later);
  Run(10);
  ASSERT_GT(http.SentCount(), later);
  EXPECT_EQ(SentSince(later).front(), "GET application");
}

TEST_F(OfflineOutbox, WhileOfflineOnlyTheTriesSendAndOnTheirSteps) {
  LoseCoverageOnRefresh();
  const std::size_t sent = http.SentCount();
  KeepOffline(2);
  // Nothing answers for a long while.
  double elapsed = 0;
  std::vector<double> tries;
  while (elapsed < 900) {
    Run(0.5, 0.5);
    elapsed += 0.5;
    if (http.PendingCount() == 0) continue;
    tries.push_back(elapsed);
    http.FailTransport(http.OldestPending(), Platform::TransportFailure::ConnectionRefused);
  }
  for (const std::string& request : SentSince(sent)) EXPECT_EQ(request, "GET application");
  // The kept save's own try at once, then the steps from its failure on.
  const double gaps[] = {60, 120, 300, 300};
  ASSERT_EQ(tries.size(), 5u);
  EXPECT_LE(tries[0], 0.5);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(tries[i + 1] - tries[i], gaps[i], 1.0) << "try " << i + 1;
}

TEST_F(OfflineOutbox, EnviarAhoraIsATryThatSaysWhyItStoppedAndMovesNoScreen) {
  LoseCoverageOnRefresh();
  KeepOffline(2);
  FailPending();
  const std::size_t sent = http.SentCount();
  ASSERT_TRUE(Tap("DashboardForm/SendNowBtn"));
  Run(0.1);
  EXPECT_TRUE(Shown("Loading"));
  EXPECT_EQ(SentSince(sent), std::vector<std::string>{"GET application"});
  FailPending(Platform::TransportFailure::ConnectionRefused);
  EXPECT_EQ(SaidTitle(), "Enviar operaciones");
  EXPECT_EQ(Said(), "El servidor no acepta la conexión.");
  Answer("OkBtn");
  EXPECT_FALSE(Shown("Loading"));

  RouteWayBack();
  ASSERT_TRUE(Tap("DashboardForm/SendNowBtn"));
  Settle();
  EXPECT_EQ(Count("POST", "/api/v1/activities"), 1u);
  EXPECT_TRUE(Queue().Empty());
  EXPECT_FALSE(Offline());
  EXPECT_FALSE(Shown("Loading"));
  EXPECT_EQ(Said(), kNoDialog);
  EXPECT_TRUE(Shown("DashboardForm"));
  EXPECT_FALSE(Shown("DashboardForm/PendingStrip"));
}

}  // namespace
}  // namespace Velmora::Testing
