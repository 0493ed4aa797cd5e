/*
 * Runs the Api's session handling against a faked network, clock, secure store and log, from login
 * through restore and refresh to closing. A request stays pending until the test answers it, so
 * the order of the Reply calls is the order in which answers arrive, and the probes show whether a
 * callback came too early or twice. After a 401 the local clock decides the path: an expired
 * access token is refreshed, while one still valid here leads to a user check first, and to a
 * refresh if that check rejects the token too. The interrupted operation is then sent again with
 * the current token. Tests that loop over cases share one fixture, so what a round leaves in the
 * clock, the store or the server's state has to be put back or overwritten.
 */
#include "ApiFixture.h"
#include "api/StorageKeys.h"

namespace Velmora::Testing {
namespace {

using Level = Fakes::CapturingLog::Level;

// The helpers reach the session from two sides: the store is filled directly to imitate an earlier
// run, and the log is searched afterwards for anything that must stay out of it.
class ApiSessionTest : public ApiTest {
 protected:
  // Writes the five stored values without going through a login, so a test can combine states a
  // login would not produce, such as an id of -1 or dates in another format. The expiries are
  // passed as text for that reason. The Api reads them in the form "2024/03/12 09:00:01".
  void StoreSession(int id, const std::string& access, const std::string& accessExpiry, const std::string& refresh,
                    const std::string& refreshExpiry) {
    secure.SetInt(StorageKeys::kSessionId, id);
    secure.SetText(StorageKeys::kAccessToken, access);
    secure.SetText(StorageKeys::kRefreshToken, refresh);
    secure.SetText(StorageKeys::kAccessExpiry, accessExpiry);
    secure.SetText(StorageKeys::kRefreshExpiry, refreshExpiry);
  }

  // Searches the whole captured log for the login's tokens, the password and the tokens a refresh
  // hands out. Call it at the end of a test, after the last round of a loop, so that one call
  // covers every round. A new token text used in a test is covered once it is added to this list.
  void ExpectNoSecretInTheLog() {
    for (const char* secret : {kAccessToken, kRefreshToken, kPassword, "tok-access-2", "tok-refresh-2"}) {
      EXPECT_FALSE(log.Contains(secret)) << secret << " in\n" << log.All();
    }
  }

  // A sale as the forms send it; its body must be the same on every attempt.
  void RegisterSale(CallbackProbe& probe) {
    Api().RegisterOperation(Operations::SALE, "envase roto", 2, *Decimal::Parse("18.50"), 3, 1, probe.Fn());
  }
};

// Login takes two requests, and the callback belongs to the second: the probe must still be at
// zero calls after the session is granted and reach one when the user arrives.
TEST_F(ApiSessionTest, LoginSendsTheCredentialsThenFetchesTheUserWithTheBareToken) {
  CallbackProbe probe;
  Api().CreateLogin(kEmail, kPassword, probe.Fn());
  EXPECT_EQ(probe.calls, 0);
  const auto& login = http.Last();
  EXPECT_EQ(login.request.method, "POST");
  EXPECT_EQ(login.request.url, Url("sessions"));
  EXPECT_FALSE(login.HasHeader("Authorization"));
  EXPECT_EQ(login.Header("Content-Type"), "application/json");
  EXPECT_EQ(login.request.body, R"({"email":"ana@velmora.test","password":"pw-never-logged"})");

  Reply("POST", "sessions", 201,
        Envelope(201, true, {}, LoginJson(kSessionId, kAccessToken, 3600, kRefreshToken, 86400)));
  EXPECT_EQ(probe.calls, 0);
  const auto& user = http.Last();
  EXPECT_EQ(user.request.url, Url("users/me"));
  // The header's value is the token itself, with no scheme word in front of it.
  EXPECT_EQ(user.Header("Authorization"), kAccessToken);

  // The session is stored as soon as it is granted, while the user fetch is still pending. The
  // lifetimes in seconds become points in time counted from the clock's 09:00:00: 3600 gives
  // 10:00:00 the same day, 86400 gives 09:00:00 the next day.
  EXPECT_EQ(secure.GetInt(StorageKeys::kSessionId), kSessionId);
  EXPECT_EQ(secure.GetText(StorageKeys::kAccessToken), kAccessToken);
  EXPECT_EQ(secure.GetText(StorageKeys::kRefreshToken), kRefreshToken);
  EXPECT_EQ(secure.GetText(StorageKeys::kAccessExpiry), "2024/03/12 10:00:00");
  EXPECT_EQ(secure.GetText(StorageKeys::kRefreshExpiry), "2024/03/13 09:00:00");
  EXPECT_GE(secure.flushCount, 1);
  EXPECT_TRUE(Api().UserHasloggedOnce());

  Reply("GET", "users/me", 200, Rows("users", Json::array({{{"id", kUserId}, {"name", "Ana"}}})));
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.code, ErrorCodes::NO_ERROR);
  ASSERT_TRUE(Api().connectedUser);
  EXPECT_EQ(Api().connectedUser->id, kUserId);
  EXPECT_EQ(Api().connectedUser->name, "Ana");
  ExpectNoSecretInTheLog();
}

// The code tells the caller whether trying again makes sense. A 4xx answer or an unreadable one
// gives LOGIN_INCORRECT, a 5xx or a missing connection gives NO_CONNECTION, and a readable success
// without content gives ERROR_NOT_EXPECTED. The server's own messages become the text, each ended
// by a line break; a fixed text stands in where the reply cannot be read as the expected shape.
TEST_F(ApiSessionTest, LoginFailures) {
  struct Case {
    const char* name;
    int status;  // 0: no connection
    std::string body;
    ErrorCodes code;
    std::string text;
  } cases[] = {
      // The server's reasons, or the code's own text alone: never a status line.
      {"wrong password", 401, Envelope(401, false, {"Usuario o contraseña incorrectos"}),
       ErrorCodes::LOGIN_INCORRECT, "Usuario o contraseña incorrectos\n"},
      {"wrong password, no reason", 401, Envelope(401, false), ErrorCodes::LOGIN_INCORRECT, ""},
      {"refused with reasons", 400, Envelope(400, false, {"Falta el correo"}), ErrorCodes::LOGIN_INCORRECT,
       "Falta el correo\n"},
      {"error reply of another shape", 400, "[\"Falta el correo\"]", ErrorCodes::LOGIN_INCORRECT,
       "Error de comunicación con el servidor (código 400)."},
      // No answer the server meant: the login may work later.
      {"empty error page", 500, "", ErrorCodes::NO_CONNECTION,
       "El servidor ha tenido un error. Inténtelo de nuevo más tarde."},
      {"error page", 503, "<html>Mantenimiento</html>", ErrorCodes::NO_CONNECTION,
       "El servidor ha tenido un error. Inténtelo de nuevo más tarde."},
      {"no connection", 0, "", ErrorCodes::NO_CONNECTION, "El servidor no acepta la conexión."},
      {"answered, not JSON", 200, "<html>", ErrorCodes::LOGIN_INCORRECT,
       "El servidor ha enviado una respuesta que no se puede leer."},
      // Cut off inside a token: the reader's text quotes it, the log must not.
      {"answered, cut off", 201, R"({"statusCode":201,"success":true,"data":{"accesstoken":"tok-access-1)",
       ErrorCodes::LOGIN_INCORRECT, "El servidor ha enviado una respuesta que no se puede leer."},
      {"answered, empty", 200, "", ErrorCodes::ERROR_NOT_EXPECTED, std::string(ApiTexts::kEmptyReply)},
      {"answered, no data", 200, Envelope(200, true), ErrorCodes::ERROR_NOT_EXPECTED,
       std::string(ApiTexts::kReplyWithoutData)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CallbackProbe probe;
    Api().CreateLogin(kEmail, kPassword, probe.Fn());
    if (c.status == 0) {
      ReplyTransportFailure("POST", "sessions", Platform::TransportFailure::ConnectionRefused);
    } else {
      Reply("POST", "sessions", c.status, c.body);
    }
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.code, c.code);
    EXPECT_EQ(probe.text, c.text);
    // A failed login must not go on to the user fetch. It also leaves the next round with its own
    // login as the one pending request.
    EXPECT_EQ(http.PendingCount(), 0u);
  }
  EXPECT_TRUE(log.Has(Level::Error, "Error 400"));
  EXPECT_TRUE(log.Has(Level::Error, "Error 401"));
  // The parser's error is logged for diagnosis, but the reply it choked on must not come along,
  // which the checks below confirm for the page's markup and for the token that was cut off.
  EXPECT_TRUE(log.Contains(Level::Error, "Unreadable reply to POST sessions: [json.exception.parse_error"))
      << log.All();
  EXPECT_FALSE(log.Contains("<html")) << log.All();
  EXPECT_FALSE(Api().UserHasloggedOnce());
  ExpectNoSecretInTheLog();
}

// A session whose user cannot be checked is of no use: it is closed on the
// server (or every new try would leave one more open) and forgotten, and
// the driver is told why.
TEST_F(ApiSessionTest, ALoginWhoseUserCheckFailsClosesTheNewSession) {
  struct Case {
    const char* name;
    int status;  // 0: no answer in time
    std::string body;
    ErrorCodes code;
    std::string text;
  } cases[] = {
      {"no rows", 200, Rows("users", Json::array()), ErrorCodes::LOGIN_INCORRECT,
       std::string(ApiTexts::kNoUserData)},
      {"rows without users", 200, Rows("users", Json::array(), 1), ErrorCodes::ERROR_NOT_EXPECTED,
       std::string(ApiTexts::kReplyWithoutUser)},
      // The user fetch is no data operation: a rejected token is a refusal.
      {"token rejected", 401, Envelope(401, false, {"Invalid accesstoken"}), ErrorCodes::LOGIN_INCORRECT,
       "Invalid accesstoken\n"},
      {"unreadable", 200, "<html>", ErrorCodes::LOGIN_INCORRECT,
       "El servidor ha enviado una respuesta que no se puede leer."},
      {"no answer in time", 0, "", ErrorCodes::NO_CONNECTION,
       "El servidor no responde. Compruebe la conexión e inténtelo de nuevo."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CallbackProbe probe;
    Api().CreateLogin(kEmail, kPassword, probe.Fn());
    // The login itself succeeds here, so the session is already stored and its token is in use
    // when the user check fails. The checks further down show that all of this is undone again.
    Reply("POST", "sessions", 201,
          Envelope(201, true, {}, LoginJson(kSessionId, kAccessToken, 3600, kRefreshToken, 86400)));
    if (c.status == 0) {
      ReplyTransportFailure("GET", "users/me", Platform::TransportFailure::Timeout);
    } else {
      Reply("GET", "users/me", c.status, c.body);
    }
    // The driver gets the result before the close has been answered; the DELETE is still pending
    // at this point.
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.code, c.code);
    EXPECT_EQ(probe.text, c.text);
    EXPECT_FALSE(Api().connectedUser);

    ASSERT_EQ(http.PendingCount(), 1u);
    EXPECT_EQ(Pending().request.method, "DELETE");
    EXPECT_EQ(Pending().request.url, Url("sessions/5"));
    // The closing request still carries the token although the default header is already empty,
    // since the server needs it to know the session. Clearing the header before the request has
    // taken its token would break this.
    EXPECT_EQ(Pending().Header("Authorization"), kAccessToken);
    // Forgotten at once: nothing stored for the next start, no header.
    EXPECT_FALSE(Api().UserHasloggedOnce());
    EXPECT_EQ(secure.GetInt(StorageKeys::kSessionId), -1);
    EXPECT_EQ(http.DefaultHeader("Authorization"), "");
    // A close that fails too is only logged.
    ReplyTransportFailure("DELETE", "sessions/5", Platform::TransportFailure::ConnectionRefused);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_TRUE(log.Has(Level::Warning, "The unchecked session stays open: El servidor no acepta la conexión."));
  }
  EXPECT_TRUE(log.Has(Level::Info, "Error 401"));
  ExpectNoSecretInTheLog();
}

// The access token decides between a user fetch and a refresh, and the refresh token decides
// whether a request is worth sending at all. An expiry equal to the current time counts as over:
// 09:00:01 is still valid at 09:00:00, 09:00:00 is not. Dates that cannot be read count as
// expired, even where the day they name lies ahead.
TEST_F(ApiSessionTest, RestoringAStoredSession) {
  // The clock stands at 2024-03-12 09:00:00.
  struct Case {
    const char* name;
    int id;
    std::string access, accessExpiry, refreshExpiry;
    const char* request;  // nullptr: reported at once without a request
  } cases[] = {
      {"valid access token", kSessionId, "tok-a", "2024/03/12 09:00:01", "2024/03/13 09:00:00", "users/me"},
      {"access expires now", kSessionId, "tok-a", "2024/03/12 09:00:00", "2024/03/12 10:00:00", "sessions/5"},
      {"no access token", kSessionId, "", "2024/03/12 10:00:00", "2024/03/12 10:00:00", "sessions/5"},
      {"both expire now", kSessionId, "tok-a", "2024/03/12 09:00:00", "2024/03/12 09:00:00", nullptr},
      {"no session id", -1, "tok-a", "2024/03/12 10:00:00", "2024/03/13 10:00:00", nullptr},
      {"unreadable dates", kSessionId, "tok-a", "12/03/2024 10:00:00", "2024-03-13 10:00:00", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StoreSession(c.id, c.access, c.accessExpiry, "tok-r", c.refreshExpiry);
    // Earlier rounds have left their requests in the record, so each round counts from here.
    const std::size_t before = http.SentCount();
    CallbackProbe probe;
    Api().CheckStoredSession(probe.Fn());
    // This case has to leave the round before the path is used below: a std::string must not be
    // built from a null pointer.
    if (c.request == nullptr) {
      EXPECT_EQ(http.SentCount(), before);
      EXPECT_EQ(probe.calls, 1);
      EXPECT_EQ(probe.code, ErrorCodes::SESSION_EXPIRED);
      EXPECT_EQ(probe.text, "");
      continue;
    }
    snapshots.Deliver();  // what the phone keeps of the session is read first
    ASSERT_EQ(http.SentCount(), before + 1);
    EXPECT_EQ(probe.calls, 0);
    const auto& sent = http.Last();
    EXPECT_EQ(sent.request.url, Url(c.request));
    // Built as a std::string so that the texts are compared; two plain char pointers would compare
    // addresses.
    if (std::string(c.request) == "users/me") {
      EXPECT_EQ(sent.Header("Authorization"), "tok-a");
      http.Respond(http.OldestPending(), 200, Rows("users", Json::array({{{"id", 9}}})));
    } else {
      EXPECT_EQ(sent.request.method, "PATCH");
      EXPECT_EQ(sent.request.body, R"({"refreshtoken":"tok-r"})");
      http.Respond(http.OldestPending(), 200,
                   Envelope(200, true, {}, LoginJson(kSessionId, "tok-access-2", 60, "tok-refresh-2", 600)));
      // The refreshed session replaces the stored one before the user is fetched. Its 60 seconds
      // run from 09:00:00, hence 09:01:00.
      EXPECT_EQ(secure.GetText(StorageKeys::kAccessToken), "tok-access-2");
      EXPECT_EQ(secure.GetText(StorageKeys::kAccessExpiry), "2024/03/12 09:01:00");
      Reply("GET", "users/me", 200, Rows("users", Json::array({{{"id", 9}}})));
      EXPECT_EQ(http.Last().Header("Authorization"), "tok-access-2");
    }
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.code, ErrorCodes::NO_ERROR);
    EXPECT_EQ(Api().connectedUser->id, 9);
  }
  ExpectNoSecretInTheLog();
}

TEST_F(ApiSessionTest, NothingStoredMeansNoSession) {
  CallbackProbe probe;
  Api().CheckStoredSession(probe.Fn());
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.code, ErrorCodes::SESSION_EXPIRED);
  EXPECT_EQ(http.SentCount(), 0u);
  EXPECT_FALSE(Api().UserHasloggedOnce());
}

// The access token ran out at 08:00 and the refresh token lasts until 10:00, so the check goes
// straight to a refresh. The server's refusal ends the session for the caller, with the server's
// reason as text, but does not wipe what is stored.
TEST_F(ApiSessionTest, ARefusedRefreshReportsSessionExpiredAndKeepsTheStoredSession) {
  StoreSession(kSessionId, "tok-a", "2024/03/12 08:00:00", "tok-r", "2024/03/12 10:00:00");
  CallbackProbe probe;
  Api().CheckStoredSession(probe.Fn());
  Reply("PATCH", "sessions/5", 401, Envelope(401, false, {"Refresh token caducado"}));
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.code, ErrorCodes::SESSION_EXPIRED);
  EXPECT_EQ(probe.text, "Refresh token caducado\n");
  EXPECT_EQ(secure.GetText(StorageKeys::kAccessToken), "tok-a");
  EXPECT_TRUE(log.Has(Level::Error, "Error 401"));
}

// Counterpart of the refused refresh: a 503 or a timeout says nothing about the refresh token, so
// the result is NO_CONNECTION and the token stays stored for another attempt. Reporting
// SESSION_EXPIRED here would send the driver to the login because of a passing fault.
TEST_F(ApiSessionTest, ARefreshWithoutARefusalIsAFailureNotAnEndedSession) {
  struct Case {
    const char* what;
    int status;  // 0: no answer
    const char* body;
    const char* text;
  } cases[] = {
      {"server error", 503, R"({"statusCode":503,"success":false,"messages":["Servidor en mantenimiento"]})",
       "Servidor en mantenimiento\n"},
      {"no answer", 0, "", "El servidor no responde. Compruebe la conexión e inténtelo de nuevo."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StoreSession(kSessionId, "tok-a", "2024/03/12 08:00:00", "tok-r", "2024/03/12 10:00:00");
    CallbackProbe probe;
    Api().CheckStoredSession(probe.Fn());
    if (c.status == 0) {
      ReplyTransportFailure("PATCH", "sessions/5", Platform::TransportFailure::Timeout);
    } else {
      Reply("PATCH", "sessions/5", c.status, c.body);
    }
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.code, ErrorCodes::NO_CONNECTION);
    EXPECT_EQ(probe.text, c.text);
    EXPECT_EQ(secure.GetText(StorageKeys::kRefreshToken), "tok-r");
  }
}

// Pins the boundary for a token that lasts 60 seconds from 09:00:00. After 59.999 seconds it is
// still valid here, so the rejection leads to a user check; after exactly 60.0 it is expired and a
// refresh follows.
TEST_F(ApiSessionTest, TheAccessTokenIsUsableOnlyStrictlyBeforeItsExpiry) {
  struct Case {
    double after;
    const char* next;
  } cases[] = {{59.999, "users/me"}, {60.0, "sessions/5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after);
    // The round before moved the clock, and the expiry is counted from the login, so both start
    // again from the same moment.
    clock.SetNow(DateTime::FromParts(2024, 3, 12, 9, 0, 0));
    LogIn(60);
    clock.Advance(c.after);
    CallbackProbe probe;
    Api().GetSites(probe.Fn());
    Reply("GET", "sites", 401, Envelope(401, false, {"Accesstoken expirado"}));
    EXPECT_EQ(probe.calls, 0);
    EXPECT_EQ(Pending().request.url, Url(c.next));
    // Let the check run its course: user or refresh, then sites again.
    if (std::string(c.next) == "users/me") {
      Reply("GET", "users/me", 200, Rows("users", Json::array({{{"id", kUserId}}})));
    } else {
      Reply("PATCH", "sessions/5", 200,
            Envelope(200, true, {}, LoginJson(kSessionId, "tok-access-2", 60, "tok-refresh-2", 600)));
    }
    Reply("GET", "sites", 200, Rows("sites", Json::array()));
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.code, ErrorCodes::NO_ERROR);
  }
}

// After 3601 seconds the access token is expired here, so the 401 leads directly to a refresh.
// What matters is the repeat: it must have the body of the first attempt but the token of the new
// session.
TEST_F(ApiSessionTest, AfterARefreshTheInterruptedOperationIsRepeatedWithItsOwnArguments) {
  LogInWithVehicle();
  clock.Advance(3601);
  CallbackProbe probe;
  RegisterSale(probe);
  // Kept as a copy, as later requests change what Last returns.
  const std::string firstBody = http.Last().request.body;
  Reply("POST", "activities", 401, Envelope(401, false, {"Accesstoken expirado"}));

  EXPECT_EQ(Pending().request.body, R"({"refreshtoken":"tok-refresh-1"})");
  Reply("PATCH", "sessions/5", 200,
        Envelope(200, true, {}, LoginJson(kSessionId, "tok-access-2", 3600, "tok-refresh-2", 86400)));
  EXPECT_EQ(probe.calls, 0);

  const auto& repeated = Pending();
  EXPECT_EQ(repeated.request.body, firstBody);
  EXPECT_EQ(repeated.Header("Authorization"), "tok-access-2");
  Reply("POST", "activities", 201, Envelope(201, true, {"88;Actividad registrada"}));
  // A registration that went through is followed by a synchronisation, whose requests have to be
  // answered before the operation can be complete.
  ReplySync(Json::array({VehicleJson(4, kUserId)}));
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.code, ErrorCodes::NO_ERROR);
  EXPECT_EQ(http.PendingCount(), 0u);
  ExpectNoSecretInTheLog();
}

// The clock has not moved, so the token is valid here and the user is checked instead of
// refreshing. The check succeeds, the registration goes out once more, and a second rejection ends
// it with SESSION_EXPIRED. Without that limit, check and repeat could follow each other endlessly.
TEST_F(ApiSessionTest, ARejectionOfALocallyValidTokenChecksTheUserAndRepeatsOnce) {
  LogInWithVehicle();
  CallbackProbe probe;
  RegisterSale(probe);
  const std::string firstBody = http.Last().request.body;
  Reply("POST", "activities", 401, Envelope(401, false, {"Invalid accesstoken"}));
  EXPECT_EQ(Pending().Header("Authorization"), kAccessToken);
  Reply("GET", "users/me", 200, Rows("users", Json::array({{{"id", kUserId}}})));
  EXPECT_EQ(probe.calls, 0);  // the user fetch is not the registration's result

  EXPECT_EQ(Pending().request.body, firstBody);
  Reply("POST", "activities", 401, Envelope(401, false, {"Invalid accesstoken"}));
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.code, ErrorCodes::SESSION_EXPIRED);
  EXPECT_EQ(http.PendingCount(), 0u);
}

// The user check is refused for a reason other than the token, so a refresh would not help. The
// refusal goes to the callback of the registration that caused the check, and the registration is
// not sent again.
TEST_F(ApiSessionTest, AFailedUserCheckIsTheRejectedOperationsResult) {
  LogInWithVehicle();
  CallbackProbe probe;
  RegisterSale(probe);
  Reply("POST", "activities", 401, Envelope(401, false, {"Invalid accesstoken"}));
  Reply("GET", "users/me", 401, Envelope(401, false, {"Usuario desconocido"}));
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.code, ErrorCodes::LOGIN_INCORRECT);
  EXPECT_EQ(probe.text, "Usuario desconocido\n");
  EXPECT_EQ(http.PendingCount(), 0u);
}

// Here the user check fails with the token's own rejection, unlike an unknown user, and that
// overrides the local expiry. The sequence is registration, user check, refresh, then the
// registration again with the same body and the new token.
TEST_F(ApiSessionTest, ATokenTheServerNoLongerTakesIsRefreshedEvenBeforeItsLocalExpiry) {
  LogInWithVehicle();
  CallbackProbe probe;
  RegisterSale(probe);
  const std::string firstBody = http.Last().request.body;
  Reply("POST", "activities", 401, Envelope(401, false, {"Invalid accesstoken"}));
  Reply("GET", "users/me", 401, Envelope(401, false, {"Invalid accesstoken"}));
  EXPECT_EQ(probe.calls, 0);
  EXPECT_EQ(Pending().request.method, "PATCH");
  Reply("PATCH", "sessions/5", 200,
        Envelope(200, true, {}, LoginJson(kSessionId, "tok-access-2", 3600, "tok-refresh-2", 86400)));
  EXPECT_EQ(Pending().request.body, firstBody);
  EXPECT_EQ(Pending().Header("Authorization"), "tok-access-2");
  Reply("POST", "activities", 201, Envelope(201, true, {"88;Actividad registrada"}));
  ReplySync(Json::array({VehicleJson(4, kUserId)}));
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.code, ErrorCodes::NO_ERROR);
  ExpectNoSecretInTheLog();
}

// With 120 seconds gone, the 60-second token is expired when the first stage is rejected. The
// vehicles are requested again after the refresh and the remaining stages follow, so the caller
// sees one uninterrupted synchronisation with one callback.
TEST_F(ApiSessionTest, ASynchronisationRefreshesAndRepeatsItsVehiclesStageAndGoesOn) {
  LogIn(60);
  clock.Advance(120);
  CallbackProbe probe;
  Api().UpdateStorages(probe.Fn());
  Reply("GET", "vehicles", 401, Envelope(401, false, {"Accesstoken expirado"}));
  Reply("PATCH", "sessions/5", 200,
        Envelope(200, true, {}, LoginJson(kSessionId, "tok-access-2", 60, "tok-refresh-2", 600)));
  ReplySync(Json::array({VehicleJson(4, kUserId)}));
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.code, ErrorCodes::NO_ERROR);
  EXPECT_EQ(Api().Vehicles.size(), 1u);
}

// The server rotates refresh tokens: a second refresh sent alongside the
// first would offer a token already retired and end the session.
TEST_F(ApiSessionTest, OverlappingRejectionsShareOneRefreshAndGoOnWithTheNewToken) {
  struct Case {
    const char* name;
    double advance;         // seconds after the login
    const char* rejection;  // the first message of the 401
  } cases[] = {
      {"expired here too", 120, "Accesstoken expirado"},
      // Still valid here: each checks the user first, then both need the refresh.
      {"valid here, rejected there", 10, "Invalid accesstoken"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clock.SetNow(DateTime::FromParts(2024, 3, 12, 9, 0, 0));
    // The refresh of the round before moved the server on to the next token, while the new login
    // hands out the first one again. Without this reset the server would refuse the second round's
    // refresh.
    serverRefreshToken = kRefreshToken;
    serverRefreshes = 0;
    LogIn(60);
    clock.Advance(c.advance);
    CallbackProbe sites, messages;
    Api().GetSites(sites.Fn());
    Api().GetMessages(messages.Fn());
    Reply("GET", "sites", 401, Envelope(401, false, {c.rejection}));
    Reply("GET", "messages", 401, Envelope(401, false, {c.rejection}));
    // With the token still valid here, both fetches have started a user check of their own, so two
    // checks have to be refused before the refresh is due.
    if (std::string(c.rejection) == "Invalid accesstoken") {
      Reply("GET", "users/me", 401, Envelope(401, false, {c.rejection}));
      Reply("GET", "users/me", 401, Envelope(401, false, {c.rejection}));
    }
    ASSERT_EQ(http.PendingCount(), 1u) << "one refresh only";
    ReplyRefreshAsTheServer();
    EXPECT_EQ(serverRefreshes, 1);
    ASSERT_EQ(http.PendingCount(), 2u);
    // The last two requests sent are the repeats of the two fetches. Both waited for the one
    // refresh, and both must have picked up its token.
    EXPECT_EQ(http.SentAt(http.SentCount() - 2).Header("Authorization"), "tok-access-2");
    EXPECT_EQ(http.Last().Header("Authorization"), "tok-access-2");
    Reply("GET", "sites", 200, Rows("sites", Json::array({{{"id", 1}}})));
    Reply("GET", "messages", 200, Rows("messages", Json::array({{{"id", 2}}, {{"id", 3}}})));
    EXPECT_EQ(sites.calls, 1);
    EXPECT_EQ(sites.code, ErrorCodes::NO_ERROR) << sites.text;
    EXPECT_EQ(messages.calls, 1);
    EXPECT_EQ(messages.code, ErrorCodes::NO_ERROR) << messages.text;
    EXPECT_EQ(Api().Sites.size(), 1u);
    EXPECT_EQ(Api().Messages.size(), 2u);
    EXPECT_EQ(secure.GetText(StorageKeys::kRefreshToken), "tok-refresh-2");
    EXPECT_EQ(http.PendingCount(), 0u);
  }
  ExpectNoSecretInTheLog();
}

// The messages' rejection concerns a token that has been replaced in the meantime. Sending them
// again is enough; judging the 401 alone would start a second refresh with no need for it.
TEST_F(ApiSessionTest, ARejectionOfTheOldTokenAfterTheRefreshGoesAgainWithTheNewOne) {
  LogIn(60);
  clock.Advance(120);
  CallbackProbe sites, messages;
  Api().GetSites(sites.Fn());
  Api().GetMessages(messages.Fn());
  Reply("GET", "sites", 401, Envelope(401, false, {"Accesstoken expirado"}));
  ReplyRefreshAsTheServer();
  // The messages were sent with the old token; their rejection comes late.
  Reply("GET", "messages", 401, Envelope(401, false, {"Accesstoken expirado"}));
  // The repeated sites and the repeated messages, and no PATCH among them.
  ASSERT_EQ(http.PendingCount(), 2u);
  Reply("GET", "sites", 200, Rows("sites", Json::array()));
  EXPECT_EQ(Pending().request.url, Url("messages"));
  EXPECT_EQ(Pending().Header("Authorization"), "tok-access-2");
  Reply("GET", "messages", 200, Rows("messages", Json::array()));
  EXPECT_EQ(sites.code, ErrorCodes::NO_ERROR);
  EXPECT_EQ(messages.calls, 1);
  EXPECT_EQ(messages.code, ErrorCodes::NO_ERROR);
  EXPECT_EQ(serverRefreshes, 1);
}

// Still valid here: each rejection checks the user first, and the second
// check, of the old token, may come back after the refresh it started.
TEST_F(ApiSessionTest, AUserCheckOfTheOldTokenRefusedAfterTheRefreshChecksTheNewOne) {
  LogIn(60);
  clock.Advance(10);
  CallbackProbe sites, messages;
  Api().GetSites(sites.Fn());
  Api().GetMessages(messages.Fn());
  Reply("GET", "sites", 401, Envelope(401, false, {"Invalid accesstoken"}));
  Reply("GET", "messages", 401, Envelope(401, false, {"Invalid accesstoken"}));
  // The first check refused starts the refresh, which releases the sites. The second check was
  // sent with the old token as well, so its refusal says nothing about the new one: the user is
  // checked again with tok-access-2 and only then do the messages go out.
  Reply("GET", "users/me", 401, Envelope(401, false, {"Invalid accesstoken"}));
  ReplyRefreshAsTheServer();
  Reply("GET", "users/me", 401, Envelope(401, false, {"Invalid accesstoken"}));
  // The sites' repeat and the new user check; a second refresh would show up here as well.
  ASSERT_EQ(http.PendingCount(), 2u);
  Reply("GET", "sites", 200, Rows("sites", Json::array()));
  EXPECT_EQ(Pending().request.url, Url("users/me"));
  EXPECT_EQ(Pending().Header("Authorization"), "tok-access-2");
  Reply("GET", "users/me", 200, Rows("users", Json::array({{{"id", kUserId}}})));
  EXPECT_EQ(Pending().Header("Authorization"), "tok-access-2");
  Reply("GET", "messages", 200, Rows("messages", Json::array()));
  EXPECT_EQ(sites.code, ErrorCodes::NO_ERROR);
  EXPECT_EQ(messages.calls, 1);
  EXPECT_EQ(messages.code, ErrorCodes::NO_ERROR) << messages.text;
  EXPECT_EQ(serverRefreshes, 1);
  EXPECT_EQ(http.PendingCount(), 0u);
}

// The server now expects another refresh token, so the shared refresh is refused. Each waiting
// operation has to get that refusal once, with the same code and text, and none may be left
// without an answer.
TEST_F(ApiSessionTest, ARefusedSharedRefreshEndsEveryWaitingOperationOnce) {
  LogIn(60);
  clock.Advance(120);
  serverRefreshToken = "tok-refresh-elsewhere";  // the session was refreshed on another device
  CallbackProbe sites, messages;
  Api().GetSites(sites.Fn());
  Api().GetMessages(messages.Fn());
  Reply("GET", "sites", 401, Envelope(401, false, {"Accesstoken expirado"}));
  Reply("GET", "messages", 401, Envelope(401, false, {"Accesstoken expirado"}));
  ReplyRefreshAsTheServer();
  for (const CallbackProbe* probe : {&sites, &messages}) {
    EXPECT_EQ(probe->calls, 1);
    EXPECT_EQ(probe->code, ErrorCodes::SESSION_EXPIRED);
    EXPECT_EQ(probe->text, "Refresh token no válido\n");
  }
  EXPECT_EQ(http.PendingCount(), 0u);

  // The next rejection tries a refresh of its own again.
  CallbackProbe later;
  // A failed refresh must not leave the Api believing that one is still under way, or this fetch
  // would wait for an answer that has already come.
  Api().GetSites(later.Fn());
  Reply("GET", "sites", 401, Envelope(401, false, {"Accesstoken expirado"}));
  EXPECT_EQ(Pending().request.method, "PATCH");
}

// The 401's reason decides what follows. The two token messages lead to a refresh as long as the
// refresh token is valid; with an expiry of exactly 09:00:00 it no longer is, and the session is
// over without a request. Any other reason is reported as a refused login and no refresh is tried.
TEST_F(ApiSessionTest, AtStartUpAStoredTokenTheServerRejectsIsRefreshed) {
  // The clock stands at 2024-03-12 09:00:00; the access token is valid here.
  struct Case {
    const char* name;
    const char* reason;          // the first message of the user fetch's 401
    const char* refreshExpiry;
    ErrorCodes code;
    std::string text;
    bool refreshes;
  } cases[] = {
      {"expired there", "Accesstoken expirado", "2024/03/13 09:00:00", ErrorCodes::NO_ERROR, "", true},
      {"unknown there", "Invalid accesstoken", "2024/03/13 09:00:00", ErrorCodes::NO_ERROR, "", true},
      {"refresh token expired too", "Accesstoken expirado", "2024/03/12 09:00:00", ErrorCodes::SESSION_EXPIRED, "",
       false},
      {"another refusal", "Usuario desactivado", "2024/03/13 09:00:00", ErrorCodes::LOGIN_INCORRECT,
       "Usuario desactivado\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StoreSession(kSessionId, kAccessToken, "2024/03/12 10:00:00", kRefreshToken, c.refreshExpiry);
    // Earlier rounds have rotated the server's token, so it is set back to the one just stored.
    // The new tokens are therefore compared with the store and the server's state below, not with
    // fixed texts.
    serverRefreshToken = kRefreshToken;
    ResetApi();  // a start-up
    CallbackProbe probe;
    Api().CheckStoredSession(probe.Fn());
    Reply("GET", "users/me", 401, Envelope(401, false, {c.reason}));
    if (c.refreshes) {
      ReplyRefreshAsTheServer();
      EXPECT_EQ(Pending().Header("Authorization"), secure.GetText(StorageKeys::kAccessToken));
      Reply("GET", "users/me", 200, Rows("users", Json::array({{{"id", kUserId}}})));
      EXPECT_NE(secure.GetText(StorageKeys::kAccessToken), kAccessToken);
      EXPECT_EQ(secure.GetText(StorageKeys::kRefreshToken), serverRefreshToken);
    }
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.code, c.code) << probe.text;
    EXPECT_EQ(probe.text, c.text);
    EXPECT_EQ(http.PendingCount(), 0u);
  }
  ExpectNoSecretInTheLog();
}

// Both lifetimes have run out after 100 seconds, the refresh token's at that very moment. No
// refresh is sent, and as no server gave a reason the text stays empty.
TEST_F(ApiSessionTest, ExpiredRefreshTokenMeansLoginAgain) {
  LogIn(60, 100);
  clock.Advance(100);
  CallbackProbe probe;
  Api().GetSites(probe.Fn());
  Reply("GET", "sites", 401, Envelope(401, false, {"Invalid accesstoken"}));
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.code, ErrorCodes::SESSION_EXPIRED);
  EXPECT_EQ(probe.text, "");
  EXPECT_TRUE(log.Has(Level::Info, "rt is expired show login"));
  EXPECT_EQ(http.PendingCount(), 0u);
}

// The operation to run after the check is chosen by its name. No rejection is needed first: 61
// seconds after a 60-second login the check itself starts the refresh, and then the named fetch
// goes out.
TEST_F(ApiSessionTest, CheckAccessTokenByNameRepeatsTheFetches) {
  LogIn(60);
  clock.Advance(61);
  CallbackProbe probe;
  Api().CheckAccessToken("GetActivities", probe.Fn());
  Reply("PATCH", "sessions/5", 200,
        Envelope(200, true, {}, LoginJson(kSessionId, "tok-access-2", 60, "tok-refresh-2", 600)));
  Reply("GET", "activities", 200, Rows("activities", Json::array({ActivityJson(1, Operations::SALE)})));
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.code, ErrorCodes::NO_ERROR);
  EXPECT_EQ(Api().Activities.size(), 1u);
}

// Forgetting overwrites the stored values instead of leaving them: the id becomes -1, the tokens
// become empty and both expiries become the current time, which already counts as expired.
TEST_F(ApiSessionTest, ClearingTheUserForgetsTheSessionButKeepsTheRecord) {
  LogIn();
  const auto user = Api().connectedUser;
  Api().ClearConnectedUser();
  // The second arguments differ from the expected values, so a fallback cannot be mistaken for
  // what was really stored.
  EXPECT_EQ(secure.GetInt(StorageKeys::kSessionId, 0), -1);
  EXPECT_EQ(secure.GetText(StorageKeys::kAccessToken, "x"), "");
  EXPECT_EQ(secure.GetText(StorageKeys::kRefreshToken, "x"), "");
  EXPECT_EQ(secure.GetText(StorageKeys::kAccessExpiry), "2024/03/12 09:00:00");
  EXPECT_EQ(secure.GetText(StorageKeys::kRefreshExpiry), "2024/03/12 09:00:00");
  EXPECT_FALSE(Api().UserHasloggedOnce());
  EXPECT_EQ(http.DefaultHeader("Authorization"), "");
  // The user record is reset in place and not replaced, so whoever holds the pointer sees the id
  // turn to -1.
  ASSERT_EQ(Api().connectedUser, user);
  EXPECT_EQ(user->id, -1);
  EXPECT_EQ(user->lang, "es");

  CallbackProbe probe;
  Api().CheckStoredSession(probe.Fn());
  EXPECT_EQ(probe.code, ErrorCodes::SESSION_EXPIRED);
}

// A rejected close is final: it starts neither a user check nor a refresh, and it is reported as
// SESSION_NOT_FOUND with the session left in the store. That is why the close can be tried again
// below.
TEST_F(ApiSessionTest, ClosingTheSession) {
  LogIn();
  CallbackProbe probe;
  Api().CloseSession(probe.Fn());
  const auto& sent = http.Last();
  EXPECT_EQ(sent.request.method, "DELETE");
  EXPECT_EQ(sent.request.url, Url("sessions/5"));
  EXPECT_EQ(sent.request.body, "");
  EXPECT_EQ(sent.Header("Authorization"), kAccessToken);
  Reply("DELETE", "sessions/5", 401, Envelope(401, false, {"Invalid accesstoken"}));
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.code, ErrorCodes::SESSION_NOT_FOUND);
  EXPECT_EQ(probe.text, "Invalid accesstoken\n");
  EXPECT_EQ(secure.GetText(StorageKeys::kAccessToken), kAccessToken);
  EXPECT_TRUE(log.Has(Level::Error, "Error 401"));

  CallbackProbe closed;
  Api().CloseSession(closed.Fn());
  // A 204 has no body, and for a close that is a success, unlike the empty reply to a login. Only
  // now are the user and the stored tokens cleared.
  Reply("DELETE", "sessions/5", 204, "");
  EXPECT_EQ(closed.calls, 1);
  EXPECT_EQ(closed.code, ErrorCodes::NO_ERROR);
  ASSERT_TRUE(Api().connectedUser);
  EXPECT_EQ(Api().connectedUser->id, -1);
  EXPECT_EQ(secure.GetText(StorageKeys::kAccessToken, "x"), "");
}

// Checks that an expiry survives being written as text and read by a new Api. The 90 seconds give
// 09:01:30; at 09:01:29 the token is still used for the user fetch.
TEST_F(ApiSessionTest, StoredExpiryTextsReadBackExactly) {
  LogIn(90, 7200);
  EXPECT_EQ(secure.GetText(StorageKeys::kAccessExpiry), "2024/03/12 09:01:30");
  ResetApi();  // a restart
  clock.Advance(89);
  CallbackProbe probe;
  Api().CheckStoredSession(probe.Fn());
  EXPECT_EQ(Pending().request.url, Url("users/me"));
  EXPECT_EQ(Pending().Header("Authorization"), kAccessToken);
  Reply("GET", "users/me", 200, Rows("users", Json::array({{{"id", kUserId}}})));
  EXPECT_EQ(probe.code, ErrorCodes::NO_ERROR);

  // Now it is 09:01:30, the stored expiry itself, so the same stored session needs a refresh.
  clock.Advance(1);
  CallbackProbe refreshing;
  Api().CheckStoredSession(refreshing.Fn());
  EXPECT_EQ(Pending().request.url, Url("sessions/5"));
  http.FailTransport(http.OldestPending(), "Network unreachable");
  EXPECT_EQ(refreshing.calls, 1);
  EXPECT_EQ(refreshing.code, ErrorCodes::NO_CONNECTION);  // no answer: the session is not over
}

}  // namespace
}  // namespace Velmora::Testing
