/*
 * Covers what the API client's operations have in common: the choice of server, the state set at
 * creation, and how a reply or a failure becomes an error code, a text for the driver and a log
 * line. A test starts an operation, answers it through the fake HTTP client and reads the outcome
 * from a CallbackProbe. The table tests share one client and one log across their cases, so some
 * log checks come after the loop and look for lines that any of the cases may have written.
 * Fetching the application info and fetching data follow different rules for the same reply, and
 * each has its own table.
 */
#include <functional>

#include "ApiFixture.h"
#include "api/StorageKeys.h"

namespace Velmora::Testing {
namespace {

using Level = Fakes::CapturingLog::Level;

class ApiFrameTest : public ApiTest {};

TEST_F(ApiFrameTest, StartsOnTheStoredServerMode) {
  // Production is the default when nothing is stored; otherwise only the value 1 selects it. The 2
  // is there to show that not every nonzero value counts as production.
  struct Case {
    std::optional<int> stored;
    bool production;
  } cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    if (c.stored) {
      settings.SetInt(StorageKeys::kServerProductionMode, *c.stored);
    } else {
      // Makes the absent case independent of its place in the table, since the settings last from
      // case to case.
      settings.Remove(StorageKeys::kServerProductionMode);
    }
    // A client of its own for each case, because the stored mode is taken up at creation and Api()
    // would hand back the same client every time.
    VelmoraApi api(services, tasks, roots);
    EXPECT_EQ(api.ServerModeProduction, c.production);
    const std::string root = c.production ? "https://prod.test/" : "https://dev.test/";
    EXPECT_EQ(api.BaseAttachments, root + "files/attachments/");
    EXPECT_EQ(api.RecoverPwdUrl, root + "reset_pass_form.php?sl=es");
    // The empty callback is accepted and the request is never answered; only the address it went
    // to matters here.
    api.GetApplicationInfo({});
    EXPECT_EQ(http.Last().request.url, root + "api/v1/application");
  }
}

TEST_F(ApiFrameTest, SwitchingTheModeStoresItWithoutSavingAndMovesLaterRequests) {
  Api().SetServerProductionMode(false);
  EXPECT_EQ(settings.GetInt(StorageKeys::kServerProductionMode, -1), 0);
  // The new mode is written to the settings but not flushed by the switch itself.
  EXPECT_EQ(settings.flushCount, 0);
  EXPECT_EQ(Api().BaseAttachments, "https://dev.test/files/attachments/");
  // The DEV and PROD members name their own server whatever the mode, while BaseAttachments
  // follows it: right now it is the development address and PRODBaseAttachments still the
  // production one.
  EXPECT_EQ(Api().DEVRecoverPwdUrl, "https://dev.test/reset_pass_form.php?sl=es");
  EXPECT_EQ(Api().PRODBaseAttachments, "https://prod.test/files/attachments/");
  // The address is worked out for each request, so the same client moves from one server to the
  // other. Neither request is answered, and Last() picks the newer.
  Api().GetSites({});
  EXPECT_EQ(http.Last().request.url, "https://dev.test/api/v1/sites");
  Api().SetServerProductionMode(true);
  EXPECT_EQ(settings.GetInt(StorageKeys::kServerProductionMode, -1), 1);
  Api().GetSites({});
  EXPECT_EQ(http.Last().request.url, "https://prod.test/api/v1/sites");
}

TEST_F(ApiFrameTest, CreationSetsTheHistoryDayToYesterdayAndTheSpanishFormat) {
  // Has to come before the first Api(), which creates the client and reads the clock. In the leap
  // year 2024 the day before 1 March is 29 February, and the time of day is kept.
  clock.SetNow(DateTime::FromParts(2024, 3, 1, 7, 30, 15));
  EXPECT_EQ(Api().DateFilter, DateTime::FromParts(2024, 2, 29, 7, 30, 15));
  EXPECT_EQ(Api().spanishCultureInfo.name, "es-ES");
  // The trailing zero must survive along with the decimal comma: 1.50 becomes 1,50 and not 1,5.
  EXPECT_EQ(Api().spanishCultureInfo.Format(*Decimal::Parse("1.50")), "1,50");
  EXPECT_EQ(http.SentCount(), 0u);  // nothing is fetched at creation
}

TEST_F(ApiFrameTest, ApplicationInfoGoesOutWithoutAuthorizationAndAnswersLater) {
  CallbackProbe probe;
  Api().GetApplicationInfo(probe.Fn());
  // The answer must never come from inside the call, even though the fake could give it at once.
  EXPECT_EQ(probe.calls, 0);
  const auto& sent = http.Last();
  EXPECT_EQ(sent.request.method, "GET");
  EXPECT_EQ(sent.request.url, Url("application"));
  EXPECT_EQ(sent.request.body, "");
  EXPECT_FALSE(sent.HasHeader("Authorization"));
  EXPECT_TRUE(sent.request.logRequest);

  Reply("GET", "application", 200,
        Envelope(200, true, {}, Json{{"latestVersionName", "1.2.0"}, {"maintenance", true}}));
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.code, ErrorCodes::NO_ERROR);
  EXPECT_EQ(probe.text, "");
  ASSERT_TRUE(Api().application);
  EXPECT_EQ(Api().application->latestVersionName, "1.2.0");
  EXPECT_TRUE(Api().application->maintenance);
}

TEST_F(ApiFrameTest, ApplicationInfoReplyShapes) {
  // A missing data member is a success here and replaces the object, while a data operation
  // reports ERROR_NOT_EXPECTED for it. The same goes for a 400, LOGIN_INCORRECT here and
  // MALFORMED_REQUEST there, and for a 200 that is not JSON, NO_CONNECTION here and
  // MALFORMED_REQUEST there.
  struct Case {
    const char* name;
    int status;  // 0: no connection
    std::string body;
    ErrorCodes code;
    std::string text;
    // True when a failed fetch must leave the very object that was there before, so that the
    // client goes on with what it last knew.
    bool keepsPrevious;
  } cases[] = {
      {"no data member", 200, Envelope(200, true), ErrorCodes::NO_ERROR, "", false},
      {"empty body", 200, "", ErrorCodes::ERROR_NOT_EXPECTED, std::string(ApiTexts::kEmptyReply), true},
      {"server unavailable", 503, Envelope(503, false, {"A", "B"}), ErrorCodes::NO_CONNECTION, "A\nB\n", true},
      {"server refusal", 400, Envelope(400, false, {"A", "B"}), ErrorCodes::LOGIN_INCORRECT, "A\nB\n", true},
      // A page in place of the answer (a Wi-Fi login page): not reached.
      {"not JSON", 200, "<html>", ErrorCodes::NO_CONNECTION, std::string(ApiTexts::kUnreadableReply), true},
      {"no connection", 0, "", ErrorCodes::NO_CONNECTION, "El servidor no acepta la conexión.", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Api().application = std::make_shared<Models::Application>();
    // Holding the pointer keeps the old object alive, so a new one can't land on its address and
    // pass for it in the comparison below.
    const auto previous = Api().application;
    CallbackProbe probe;
    Api().GetApplicationInfo(probe.Fn());
    if (c.status == 0) {
      ReplyTransportFailure("GET", "application", Platform::TransportFailure::ConnectionRefused);
    } else {
      Reply("GET", "application", c.status, c.body);
    }
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.code, c.code);
    EXPECT_EQ(probe.text, c.text);
    EXPECT_EQ(Api().application == previous, c.keepsPrevious);
  }
  EXPECT_TRUE(log.Has(Level::Error, "Error 503"));
  // A failed connection counts as status 0 and is logged as an error here; a data operation logs
  // the same failure as information only.
  EXPECT_TRUE(log.Has(Level::Error, "Error 0"));
}

TEST_F(ApiFrameTest, ErrorTexts) {
  EXPECT_EQ(VelmoraApi::GetErrorMessage(ErrorCodes::NO_ERROR), "OK");
  EXPECT_EQ(VelmoraApi::GetErrorMessage(ErrorCodes::LOGIN_INCORRECT),
            "No se ha podido iniciar sesión, revise su correo y contraseña e inténtelo de nuevo");
  EXPECT_EQ(VelmoraApi::GetErrorMessage(ErrorCodes::SESSION_EXPIRED),
            "Su sesión ha caducado, debe identificarse de nuevo");
  EXPECT_EQ(VelmoraApi::GetErrorMessage(ErrorCodes::ERROR_NOT_EXPECTED), "ERROR: ");
  // Codes without a text of their own, and a number outside the listed codes, give an empty string
  // and not some general message.
  for (auto code : {ErrorCodes::UNAUTHORIZED, ErrorCodes::SESSION_NOT_FOUND, ErrorCodes::MALFORMED_REQUEST,
                    static_cast<ErrorCodes>(99)}) {
    EXPECT_EQ(VelmoraApi::GetErrorMessage(code), "");
  }
}

// Without a session a rejected token ends in SESSION_EXPIRED: that is how
// the cases that the session check takes over show here.
TEST_F(ApiFrameTest, DataOperationFailureSteps) {
  // A 401 counts as a rejected token only when the envelope also says 401 and its first message is
  // one of the two known texts, letter case included; messages after the first don't matter. For
  // the rest, 408, 429, 500 and a failed connection give NO_CONNECTION, while 400, 409 and the
  // other 401s give MALFORMED_REQUEST. Among replies with status 200, an unreadable one is
  // MALFORMED_REQUEST, and one that is empty or has no data is ERROR_NOT_EXPECTED.
  struct Case {
    const char* name;
    int status;  // 0: no connection
    std::string body;
    ErrorCodes code;
    // Each server message is followed by a newline, the last one too: A and B become "A\nB\n". The
    // texts for a bare status have none. A rejected token reports no text, although the server
    // gave a reason.
    std::string text;
  } cases[] = {
      {"invalid token", 401, Envelope(401, false, {"Invalid accesstoken"}), ErrorCodes::SESSION_EXPIRED, ""},
      {"expired token", 401, Envelope(401, false, {"Accesstoken expirado", "x"}), ErrorCodes::SESSION_EXPIRED, ""},
      {"case differs", 401, Envelope(401, false, {"accesstoken expirado"}), ErrorCodes::MALFORMED_REQUEST,
       "accesstoken expirado\n"},
      {"token not first", 401, Envelope(401, false, {"x", "Invalid accesstoken"}), ErrorCodes::MALFORMED_REQUEST,
       "x\nInvalid accesstoken\n"},
      {"envelope says 400", 401, Envelope(400, false, {"Invalid accesstoken"}), ErrorCodes::MALFORMED_REQUEST,
       "Invalid accesstoken\n"},
      // Without the server's reasons, what the status means: never a status
      // line.
      {"401 without messages", 401, Envelope(401, false), ErrorCodes::MALFORMED_REQUEST,
       "El servidor no ha aceptado el usuario o la contraseña."},
      {"reasons", 400, Envelope(400, false, {"A", "B"}), ErrorCodes::MALFORMED_REQUEST, "A\nB\n"},
      {"error page", 500, "<html>oops</html>", ErrorCodes::NO_CONNECTION,
       "El servidor ha tenido un error. Inténtelo de nuevo más tarde."},
      {"busy", 429, "", ErrorCodes::NO_CONNECTION, "Error de comunicación con el servidor (código 429)."},
      {"no answer in time", 408, "", ErrorCodes::NO_CONNECTION, "Error de comunicación con el servidor (código 408)."},
      {"refused without reasons", 409, "", ErrorCodes::MALFORMED_REQUEST,
       "Error de comunicación con el servidor (código 409)."},
      {"answered, not JSON", 200, "<html>", ErrorCodes::MALFORMED_REQUEST,
       "El servidor ha enviado una respuesta que no se puede leer."},
      {"answered, not an envelope", 200, R"({"statusCode": "200"})", ErrorCodes::MALFORMED_REQUEST,
       "El servidor ha enviado una respuesta que no se puede leer."},
      {"answered, rows of the wrong shape", 200, R"({"success": true, "data": {"sites": {"id": 1}}})",
       ErrorCodes::MALFORMED_REQUEST, "El servidor ha enviado una respuesta que no se puede leer."},
      {"answered, empty", 200, "", ErrorCodes::ERROR_NOT_EXPECTED, std::string(ApiTexts::kEmptyReply)},
      {"answered, no data", 200, Envelope(200, true), ErrorCodes::ERROR_NOT_EXPECTED,
       std::string(ApiTexts::kReplyWithoutData)},
      {"no connection", 0, "", ErrorCodes::NO_CONNECTION, "El servidor no acepta la conexión."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CallbackProbe probe;
    Api().GetSites(probe.Fn());
    if (c.status == 0) {
      ReplyTransportFailure("GET", "sites", Platform::TransportFailure::ConnectionRefused);
    } else {
      Reply("GET", "sites", c.status, c.body);
    }
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.code, c.code);
    EXPECT_EQ(probe.text, c.text);
    // No failure may set off another request, neither a repeat nor a token refresh, as there is no
    // session to refresh.
    EXPECT_EQ(http.PendingCount(), 0u);
  }
  // The reader's own text goes to the log, without the bytes it quotes.
  EXPECT_TRUE(log.Contains(Level::Error, "Unreadable reply to GET sites: [json.exception.parse_error.101]"))
      << log.All();
  // The JSON library's parse errors quote the offending input after the words "last read". That
  // part could carry reply contents into the log and has to be cut off.
  EXPECT_FALSE(log.Contains("last read")) << log.All();
  // For JSON of the wrong shape the log names the path of the member: the status code came as the
  // string "200", and sites as an object in place of an array.
  EXPECT_TRUE(log.Has(Level::Error, "Unreadable reply to GET sites: member 'statusCode': expected an integer"));
  EXPECT_TRUE(log.Has(Level::Error, "Unreadable reply to GET sites: member 'data.sites': expected an array"));
  EXPECT_TRUE(log.Has(Level::Info, "Error 400"));
  EXPECT_TRUE(log.Has(Level::Info, "Error 0"));
  // Together with the check for Info above: a refused request is logged, but not as an error.
  EXPECT_FALSE(log.Contains(Level::Error, "Error 400"));
}

// The operation's name and the status go to the log; the driver reads the
// server's reasons, or what the status means when it gives none.
TEST_F(ApiFrameTest, RefusedButAnsweredRepliesLogThePrefixAndReportTheReasons) {
  Models::Activity sale;
  sale.id = 12;
  sale.operation = static_cast<int>(Operations::SALE);
  Models::Vehicle vehicle;
  vehicle.id = 4;
  struct Case {
    const char* prefix;
    // Starts the operation with the given callback, so that the loop can run each one twice, first
    // with reasons in the reply and then without. The lambdas refer to sale and vehicle, which
    // must outlive the loop.
    std::function<void(ApiCallback)> run;
  } cases[] = {
      {"RegisterOperation fail: ",
       [&](ApiCallback cb) { Api().RegisterOperation(Operations::SALE, "", 1, Decimal(), 1, 0, cb); }},
      {"UpdateOperation fail: ",
       [&](ApiCallback cb) { Api().UpdateOperation(sale, "x", 1, Decimal(), 1, 0, cb); }},
      {"ChangeVehicle fail: ", [&](ApiCallback cb) { Api().ChangeVehicle(vehicle, cb); }},
      {"ConfirmReadMessage fail: ", [&](ApiCallback cb) { Api().ConfirmReadMessage(3, cb); }},
      {"new message fail: ", [&](ApiCallback cb) { Api().NewMessage("hola", 8, cb); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prefix);
    CallbackProbe probe;
    c.run(probe.Fn());
    // The HTTP status is 200 and only the envelope says 409, so the refusal has to be found in the
    // body. It gives ERROR_NOT_EXPECTED, unlike a real HTTP 409, which gives MALFORMED_REQUEST.
    // Respond is used directly because method and path differ from case to case.
    http.Respond(http.OldestPending(), 200, Envelope(409, false, {"x", "y"}));
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.code, ErrorCodes::ERROR_NOT_EXPECTED);
    EXPECT_EQ(probe.text, "x\ny\n");
    // The same reasons in two forms: one per line for the driver, joined with commas after the
    // status for the log.
    EXPECT_TRUE(log.Has(Level::Error, std::string(c.prefix) + "409 x, y"));
    EXPECT_EQ(http.PendingCount(), 0u);  // nothing follows a refusal

    CallbackProbe silent;
    c.run(silent.Fn());
    http.Respond(http.OldestPending(), 200, Envelope(409, false));
    EXPECT_EQ(silent.text, "Error de comunicación con el servidor (código 409).");
    // With no reasons to join, the line ends in the space after the status.
    EXPECT_TRUE(log.Has(Level::Error, std::string(c.prefix) + "409 "));
  }
}

TEST_F(ApiFrameTest, StatusesBelow400AreAllSuccess) {
  for (int status : {200, 201, 204}) {
    SCOPED_TRACE(status);
    CallbackProbe probe;
    Api().GetSites(probe.Fn());
    Reply("GET", "sites", status, Rows("sites", Json::array({{{"id", 1}, {"name", "Norte"}}})));
    EXPECT_EQ(probe.code, ErrorCodes::NO_ERROR);
    // Still one after the third round, so a reply replaces the list and does not add to it.
    EXPECT_EQ(Api().Sites.size(), 1u);
  }
}

TEST_F(ApiFrameTest, ACompletionAfterTheClientIsGoneIsDropped) {
  CallbackProbe probe;
  Api().GetSites(probe.Fn());
  // The fake still holds the request, so its answer arrives with the client already destroyed. The
  // completion has to notice that, and must neither touch the client nor call the callback.
  ResetApi();
  http.Respond(0, 200, Rows("sites", Json::array()));
  EXPECT_EQ(probe.calls, 0);
}

}  // namespace
}  // namespace Velmora::Testing
