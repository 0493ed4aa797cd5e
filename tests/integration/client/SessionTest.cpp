/*
 * Follows a session through login, storage, restart, refresh, expiry and closing. Expiry has two
 * sides that the tests move separately: ExpireTokens makes the server refuse its tokens, and
 * stepping the rig's clock makes the client see them as expired. A restart is a new rig on the
 * same data directory, which finds the session in the key store. Tests that expire tokens on the
 * server start their own, since this would hit every session of the shared one. The log since a
 * mark then tells which way the client took: no request, a check of the user, or a refresh.
 */
#include "ClientTest.h"
#include "TestSupport.h"
#include "api/StorageKeys.h"

namespace Velmora::ClientTests {
namespace {

class SessionTest : public ClientTest {
 protected:
  static void SetUpTestSuite() { StartSuiteServer(); }
  static void TearDownTestSuite() { StopSuiteServer(); }

  // The seconds between now and a stored expiry text; a huge number when
  // the text does not read back.
  static double SecondsUntil(ClientRig& client, const std::string& stored) {
    const auto expiry = ParseDate(stored, DateFormat::StoredExpiry);
    // Far outside the ranges the tests accept, so an unreadable text fails the check and cannot
    // pass for an expiry close by.
    if (!expiry) return 1e12;
    // Ticks count milliseconds: a difference of 3600000 is 3600 seconds. The client's own clock is
    // used, so its steps count too.
    return static_cast<double>(expiry->Ticks() - client.Clock().Now().Ticks()) / 1000.0;
  }

  // Neither token nor the password may reach the log.
  static void ExpectNoSecretsLogged(ClientRig& client, const std::vector<std::string>& secrets) {
    for (const auto& secret : secrets) {
      // An empty text would mean that the token was not stored, and searching for it would prove
      // nothing about the log.
      ASSERT_FALSE(secret.empty());
      EXPECT_FALSE(client.Log().Contains(secret)) << client.Log().All();
    }
  }
};

TEST_F(SessionTest, WrongCredentialsAreRefusedAndNothingIsStored) {
  struct Case {
    const char* email;
    const char* password;
    const char* text;
  };
  const Case cases[] = {
      // A refusal shows the server's reasons, never the status line.
      {kDriver1, "velmora-demo-mal", "Correo electrónico o contraseña incorrectos\n"},
      {"nadie@demo.velmora.es", kDemoPassword, "Correo electrónico o contraseña incorrectos\n"},
      {kDriver1, "", "Debe indicar el correo electrónico y la contraseña\n"},
  };
  auto client = NewClient();
  // One client goes through all the cases, so the checks after the loop cover what any of the
  // refusals left behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.email) + " / " + c.password);
    const ApiResult result = LogIn(*client, c.email, c.password);
    EXPECT_EQ(result.code, ErrorCodes::LOGIN_INCORRECT) << result.Describe();
    EXPECT_EQ(result.text, c.text);
  }
  // Null means that nobody has logged in yet; after a closed session the user is an object with id
  // -1 instead.
  EXPECT_EQ(client->Api().connectedUser, nullptr);
  EXPECT_FALSE(client->Api().UserHasloggedOnce());
  EXPECT_FALSE(client->Secure().Has(StorageKeys::kAccessToken));
  // A header left by a refused login would go out with later requests.
  EXPECT_EQ(client->Http().DefaultHeader("Authorization"), "");
  EXPECT_FALSE(client->Log().Contains("velmora-demo-mal")) << client->Log().All();
}

TEST_F(SessionTest, ALoginFetchesTheUserAndStoresTheSessionInTheKeyStore) {
  auto client = NewClient();
  const ApiResult result = LogIn(*client);
  ASSERT_TRUE(result.Ok()) << result.Describe() << "\n" << client->Log().All();
  EXPECT_EQ(result.text, "");

  const auto& user = client->Api().connectedUser;
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->email, kDriver1);
  EXPECT_EQ(user->name, "Lucía");

  auto& store = client->Secure();
  const std::string access = store.GetText(StorageKeys::kAccessToken);
  EXPECT_FALSE(access.empty());
  // The fallback of -1 makes a missing id fail, as real ones are expected from 1 up.
  EXPECT_GE(store.GetInt(StorageKeys::kSessionId, -1), 1);
  // The header is the bare token, with no scheme word before it.
  EXPECT_EQ(client->Http().DefaultHeader("Authorization"), access);
  // The server's lifetimes (an hour, a week) from now, in the fixed form.
  EXPECT_NEAR(SecondsUntil(*client, store.GetText(StorageKeys::kAccessExpiry)), 3600, 60);
  // 604800 seconds; the margin of a minute covers the time between the server's answer and this
  // check.
  EXPECT_NEAR(SecondsUntil(*client, store.GetText(StorageKeys::kRefreshExpiry)), 7 * 24 * 3600, 60);
  EXPECT_FALSE(store.Has(StorageKeys::kLastPassword));  // the client never keeps the password
  EXPECT_TRUE(client->Api().UserHasloggedOnce());
  ExpectNoSecretsLogged(*client, {access, store.GetText(StorageKeys::kRefreshToken), kDemoPassword});
}

TEST_F(SessionTest, ARestartRestoresTheStoredSessionWithoutALogin) {
  // The second rig has to read what the first one wrote to the key store, so the test runs only
  // where that store is private.
  if (!HasPrivateKeyStore()) GTEST_SKIP() << "needs with-keyring.sh";
  {
    // The scope ends the first rig, whose destructor waits for the key store writes; the next rig
    // could otherwise start before the tokens are there.
    auto client = NewClient();
    ASSERT_TRUE(LogIn(*client).Ok());
  }
  const std::size_t mark = LogMark();
  auto restarted = NewClient();
  // Already true before any request, so it comes from what was stored.
  EXPECT_TRUE(restarted->Api().UserHasloggedOnce());
  const ApiResult restored =
      restarted->Run([&](ApiCallback done) { restarted->Api().CheckStoredSession(std::move(done)); });
  ASSERT_TRUE(restored.Ok()) << restored.Describe() << "\n" << restarted->Log().All();
  ASSERT_NE(restarted->Api().connectedUser, nullptr);
  EXPECT_EQ(restarted->Api().connectedUser->email, kDriver1);

  // The restored token is the one in the header: the synchronisation works.
  const ApiResult sync = Sync(*restarted);
  ASSERT_TRUE(sync.Ok()) << sync.Describe();
  ASSERT_NE(restarted->Api().currentVehicle, nullptr);
  EXPECT_EQ(restarted->Api().currentVehicle->plate, kDriver1Plate);

  // No login and no refresh: the user (unchanged since the login kept it),
  // then the four lists.
  EXPECT_EQ(LogSince(mark),
            "GET /api/v1/users/me 304\n"
            "GET /api/v1/vehicles 200\nGET /api/v1/activities 200\n"
            "GET /api/v1/sites 200\nGET /api/v1/messages 200\n");
}

TEST_F(SessionTest, ARestartAfterTheAccessTokenExpiredRefreshesItAndStoresTheNewTokens) {
  if (!HasPrivateKeyStore()) GTEST_SKIP() << "needs with-keyring.sh";
  StartOwnServer();
  std::string firstAccess;
  int session = 0;
  {
    auto client = NewClient();
    ASSERT_TRUE(LogIn(*client).Ok());
    firstAccess = client->Secure().GetText(StorageKeys::kAccessToken);
    session = client->Secure().GetInt(StorageKeys::kSessionId);
  }
  // Only the access tokens expire: the refresh token must still be taken below.
  ASSERT_EQ(Control().ExpireTokens(), 200);

  std::string secondAccess;
  {
    const std::size_t mark = LogMark();
    auto restarted = NewClient();
    // One second past the hour that the access token lasts, with almost the whole week of the
    // refresh token left.
    restarted->Clock().Step(3601);
    const ApiResult restored =
        restarted->Run([&](ApiCallback done) { restarted->Api().CheckStoredSession(std::move(done)); });
    ASSERT_TRUE(restored.Ok()) << restored.Describe() << "\n" << restarted->Log().All();
    // The client sees the expiry by its own clock and refreshes first, so there is no 401 before
    // the PATCH.
    EXPECT_EQ(LogSince(mark), "PATCH /api/v1/sessions/" + std::to_string(session) + " 200\nGET /api/v1/users/me 304\n");
    secondAccess = restarted->Secure().GetText(StorageKeys::kAccessToken);
    EXPECT_NE(secondAccess, firstAccess);
    EXPECT_EQ(restarted->Http().DefaultHeader("Authorization"), secondAccess);
    // A refresh renews the tokens of the same session and does not open another.
    EXPECT_EQ(restarted->Secure().GetInt(StorageKeys::kSessionId), session);
  }

  // The next start finds the rotated tokens and needs no refresh.
  const std::size_t mark = LogMark();
  // This rig's clock is not stepped, so the new access token is still valid for it.
  auto again = NewClient();
  EXPECT_EQ(again->Secure().GetText(StorageKeys::kAccessToken), secondAccess);
  const ApiResult restored = again->Run([&](ApiCallback done) { again->Api().CheckStoredSession(std::move(done)); });
  ASSERT_TRUE(restored.Ok()) << restored.Describe();
  EXPECT_EQ(LogSince(mark), "GET /api/v1/users/me 304\n");
}

TEST_F(SessionTest, ARestartWithBothTokensExpiredNeedsALoginAndSendsNothing) {
  if (!HasPrivateKeyStore()) GTEST_SKIP() << "needs with-keyring.sh";
  {
    auto client = NewClient();
    ASSERT_TRUE(LogIn(*client).Ok());
  }
  const std::size_t mark = LogMark();
  auto restarted = NewClient();
  // Eight days are past both lifetimes, an hour and a week. The server was told nothing and would
  // still take the tokens, so the empty log below shows that the client decides this alone.
  restarted->Clock().Step(8 * 24 * 3600);
  const ApiResult restored =
      restarted->Run([&](ApiCallback done) { restarted->Api().CheckStoredSession(std::move(done)); });
  EXPECT_EQ(restored.code, ErrorCodes::SESSION_EXPIRED) << restored.Describe();
  EXPECT_EQ(restored.text, "");
  EXPECT_EQ(restarted->Api().connectedUser, nullptr);
  EXPECT_EQ(LogSince(mark), "");  // nothing was sent
}

TEST_F(SessionTest, AnExpiredAccessTokenIsRefreshedAndTheInterruptedFetchRepeated) {
  StartOwnServer();
  auto client = NewClient();
  ASSERT_NO_FATAL_FAILURE(LogInAndSync(*client));
  // Copied now, because the refresh replaces both tokens in the store.
  const std::string oldAccess = client->Secure().GetText(StorageKeys::kAccessToken);
  const std::string oldRefresh = client->Secure().GetText(StorageKeys::kRefreshToken);
  const int session = client->Secure().GetInt(StorageKeys::kSessionId);

  // An hour later for both sides: the server rejects the token, the client
  // sees it has expired and renews it.
  ASSERT_EQ(Control().ExpireTokens(), 200);
  client->Clock().Step(3601);
  const std::size_t mark = LogMark();
  const ApiResult sync = Sync(*client);
  ASSERT_TRUE(sync.Ok()) << sync.Describe() << "\n" << client->Log().All();

  // Unlike the check at a start, a running synchronisation sends its request first and looks at
  // the expiry only after the 401. The list is then asked for again and the later stages follow
  // with the new token.
  EXPECT_EQ(LogSince(mark),
            "GET /api/v1/vehicles 401\n"
            "PATCH /api/v1/sessions/" + std::to_string(session) + " 200\n"
            "GET /api/v1/vehicles 304\n"  // nothing changed since the last one
            "GET /api/v1/activities 304\n"
            "GET /api/v1/sites 304\n"
            "GET /api/v1/messages 304\n");
  EXPECT_TRUE(client->Log().Contains("Token refreshed, repeating GetVehicles")) << client->Log().All();

  auto& api = client->Api();
  EXPECT_EQ(api.Vehicles.size(), 4u);
  ASSERT_NE(api.currentVehicle, nullptr);
  EXPECT_EQ(api.currentVehicle->plate, kDriver1Plate);
  EXPECT_FALSE(api.Activities.empty());
  EXPECT_EQ(api.Sites.size(), 3u);
  EXPECT_FALSE(api.Messages.empty());

  const std::string newAccess = client->Secure().GetText(StorageKeys::kAccessToken);
  EXPECT_NE(newAccess, oldAccess);
  EXPECT_NE(client->Secure().GetText(StorageKeys::kRefreshToken), oldRefresh);
  // The header must change along with the store, or the next request would carry the old token
  // again.
  EXPECT_EQ(client->Http().DefaultHeader("Authorization"), newAccess);
  ExpectNoSecretsLogged(*client, {oldAccess, oldRefresh, newAccess, client->Secure().GetText(StorageKeys::kRefreshToken), kDemoPassword});
}

// The server hands out a new refresh token with every refresh and refuses
// the old one: two refreshes sent side by side would end the session.
TEST_F(SessionTest, OverlappingOperationsAfterTheServerDroppedTheTokenShareOneRefresh) {
  StartOwnServer();
  auto client = NewClient();
  ASSERT_NO_FATAL_FAILURE(LogInAndSync(*client));
  const int session = client->Secure().GetInt(StorageKeys::kSessionId);
  const std::string oldRefresh = client->Secure().GetText(StorageKeys::kRefreshToken);

  struct Case {
    const char* name;
    int step;  // seconds the device's clock moves on
  };
  // The steps add up on the one clock. The first round leaves it alone and gets a new token good
  // for 3600 seconds; the second moves it 3601 on, so that token has expired as well.
  const Case cases[] = {{"still valid here", 0}, {"expired here too", 3601}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Control().ExpireTokens(), 200);
    client->Clock().Step(c.step);
    const std::size_t mark = LogMark();
    // The callbacks write into these through references, so a round must not end before both have
    // answered.
    ApiResult sites, messages;
    // Run waits for one operation before it returns, so overlapping ones need callbacks of their
    // own, with their own check for a second answer.
    auto answer = [](ApiResult& result) {
      return [&result](ErrorCodes code, const std::string& text) {
        EXPECT_FALSE(result.answered) << "answered twice";
        result = ApiResult{code, text, true};
      };
    };
    client->Api().GetSites(answer(sites));
    // Started before the event loop runs again, so both requests are on their way with the dropped
    // token before either is answered.
    client->Api().GetMessages(answer(messages));
    ASSERT_TRUE(WaitUntil([&] { return sites.answered && messages.answered; })) << client->Log().All();
    EXPECT_TRUE(sites.Ok()) << sites.Describe() << "\n" << client->Log().All();
    EXPECT_TRUE(messages.Ok()) << messages.Describe();
    EXPECT_EQ(client->Api().Sites.size(), 3u);
    EXPECT_FALSE(client->Api().Messages.empty());

    const std::string log = LogSince(mark);
    const std::string refresh = "PATCH /api/v1/sessions/" + std::to_string(session) + " 200\n";
    // The order of the overlapping requests is not fixed, so the log is searched for lines and not
    // compared as a whole.
    const std::size_t first = log.find(refresh);
    EXPECT_NE(first, std::string::npos) << log;
    // Starting one character on skips the match itself. If there was none, npos + 1 wraps round to
    // 0 and the whole log is searched.
    EXPECT_EQ(log.find("PATCH", first + 1), std::string::npos) << "one refresh only\n" << log;
    // A 304 shows that the fetch was repeated with the new token; the list itself was kept by the
    // first synchronisation.
    EXPECT_NE(log.find("GET /api/v1/sites 304\n"), std::string::npos) << log;
    EXPECT_NE(log.find("GET /api/v1/messages 304\n"), std::string::npos) << log;
  }
  EXPECT_NE(client->Secure().GetText(StorageKeys::kRefreshToken), oldRefresh);
}

TEST_F(SessionTest, ARefusedRefreshReportsAnExpiredSessionAndKeepsTheTokens) {
  StartOwnServer();
  auto client = NewClient();
  ASSERT_NO_FATAL_FAILURE(LogInAndSync(*client));
  const std::string access = client->Secure().GetText(StorageKeys::kAccessToken);
  const int session = client->Secure().GetInt(StorageKeys::kSessionId);

  // True makes the refresh tokens expire as well, on the server only.
  ASSERT_EQ(Control().ExpireTokens(true), 200);
  // By the client's clock only the access token has expired, so it still tries the refresh and
  // learns of the rest from the server's 401.
  client->Clock().Step(3601);
  const std::size_t mark = LogMark();
  const ApiResult sync = Sync(*client);
  EXPECT_EQ(sync.code, ErrorCodes::SESSION_EXPIRED) << sync.Describe();
  // The server's reason is passed on here; when the client finds the expiry itself, the text is
  // empty.
  EXPECT_EQ(sync.text, "El token de renovación ha caducado, inicie sesión de nuevo\n");
  EXPECT_EQ(LogSince(mark), "GET /api/v1/vehicles 401\nPATCH /api/v1/sessions/" + std::to_string(session) + " 401\n");
  EXPECT_EQ(client->Secure().GetText(StorageKeys::kAccessToken), access);
}

TEST_F(SessionTest, ClosingTheSessionForgetsItHereAndOnTheServer) {
  auto client = NewClient();
  ASSERT_TRUE(LogIn(*client).Ok());
  // Kept for the direct request below, because closing empties the store.
  const std::string access = client->Secure().GetText(StorageKeys::kAccessToken);

  const ApiResult closed = client->Run([&](ApiCallback done) { client->Api().CloseSession(std::move(done)); });
  ASSERT_TRUE(closed.Ok()) << closed.Describe();
  EXPECT_EQ(client->Secure().GetText(StorageKeys::kAccessToken), "");
  EXPECT_EQ(client->Secure().GetInt(StorageKeys::kSessionId), -1);
  EXPECT_FALSE(client->Api().UserHasloggedOnce());
  EXPECT_EQ(client->Http().DefaultHeader("Authorization"), "");
  // After closing, the user is not null but has the id -1, so a test for null alone does not tell
  // whether someone is logged in.
  ASSERT_NE(client->Api().connectedUser, nullptr);
  EXPECT_EQ(client->Api().connectedUser->id, -1);

  // The server no longer takes the old token.
  Platform::HttpRequest request;
  request.url = Root() + "api/v1/users/me";
  // Set on this request by hand, as the client's default header is gone.
  request.headers["Authorization"] = access;
  EXPECT_EQ(SendAndWait(client->Http(), request).statusCode, 401);

  auto restarted = NewClient();
  const ApiResult restored =
      restarted->Run([&](ApiCallback done) { restarted->Api().CheckStoredSession(std::move(done)); });
  // With no stored session to restore, the result is the same as for one that has expired.
  EXPECT_EQ(restored.code, ErrorCodes::SESSION_EXPIRED) << restored.Describe();
}

}  // namespace
}  // namespace Velmora::ClientTests
