/*
 * Makes the devserver refuse, garble or delay chosen replies and checks what the client reports,
 * keeps and sends next. The tests share the suite's server, except the photo upload, which changes
 * data and starts its own. A test logs in first, then sets its rule with AddFault and runs the
 * operation that meets it; a rule set earlier could hit the preparation instead. Where the
 * requests matter, LogMark is taken just before the operation, so that LogSince shows that
 * operation alone.
 */
#include <nlohmann/json.hpp>

#include "ClientTest.h"
#include "TestSupport.h"

namespace Velmora::ClientTests {
namespace {

using Json = nlohmann::json;

// Programmed faults are used up by the request they answer; the teardown
// clears any that a failed test left.
class FaultTest : public ClientTest {
 protected:
  static void SetUpTestSuite() { StartSuiteServer(); }
  static void TearDownTestSuite() { StopSuiteServer(); }

  void TearDown() override {
    // Control() speaks to the server in use, so a test with its own server clears the rules there.
    // The answer is 200 even when no rule is left.
    EXPECT_EQ(Control().ClearFaults(), 200);
    ClientTest::TearDown();
  }

  void AddFault(const Json& rule) { ASSERT_EQ(Control().AddFault(rule.dump()), 201) << rule.dump(); }

  // The shape in which the server refuses a request. Envelope(409, {"Ya existe"}) gives
  // {"messages":["Ya existe"],"statusCode":409,"success":false}.
  static std::string Envelope(int status, const std::vector<std::string>& messages) {
    return Json{{"statusCode", status}, {"success", false}, {"messages", messages}}.dump();
  }
};

TEST_F(FaultTest, ARefusedOrUnreadableStageEndsTheSynchronisationWithItsFailure) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    ErrorCodes code;
    std::string text;
  };
  // Reasons from the server are shown with a newline after each one. Without any, the client falls
  // back on a sentence of its own, which has no newline. The code follows the kind of failure:
  // here 5xx counts as no connection, while a 409 or an unreadable 200 counts as a malformed
  // request.
  const Case cases[] = {
      {"500 with reasons", 500, Envelope(500, {"Base de datos no disponible", "Inténtelo más tarde"}),
       ErrorCodes::NO_CONNECTION, "Base de datos no disponible\nInténtelo más tarde\n"},
      {"500 without reasons", 500, Envelope(500, {}), ErrorCodes::NO_CONNECTION,
       "El servidor ha tenido un error. Inténtelo de nuevo más tarde."},
      {"502 without a body", 502, "", ErrorCodes::NO_CONNECTION,
       "El servidor ha tenido un error. Inténtelo de nuevo más tarde."},
      {"409 with reasons", 409, Envelope(409, {"Ya existe"}), ErrorCodes::MALFORMED_REQUEST, "Ya existe\n"},
      {"200 that is not JSON", 200, "<html><body>Mantenimiento</body></html>", ErrorCodes::MALFORMED_REQUEST,
       "El servidor ha enviado una respuesta que no se puede leer."},
      {"200 of another shape", 200, R"({"success": true, "data": {"activities": "ninguna"}})",
       ErrorCodes::MALFORMED_REQUEST, "El servidor ha enviado una respuesta que no se puede leer."},
      {"200 without a body", 200, "", ErrorCodes::ERROR_NOT_EXPECTED, "El servidor ha enviado una respuesta vacía."},
  };
  auto client = NewClient();
  ASSERT_NO_FATAL_FAILURE(LogInAndSync(*client));
  auto& api = client->Api();
  const std::size_t activities = api.Activities.size();
  // With an empty list, "keeps what it had" would hold whatever the client did.
  ASSERT_GT(activities, 0u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Activities are the second of four stages, so one check covers a stage before the failure and
    // those after it.
    AddFault({{"path", "activities"}, {"method", "GET"}, {"status", c.status}, {"body", c.body}});
    const std::size_t mark = LogMark();
    const ApiResult result = Sync(*client);
    EXPECT_EQ(result.code, c.code) << result.Describe();
    EXPECT_EQ(result.text, c.text);
    EXPECT_TRUE(client->Log().Has(Fakes::CapturingLog::Level::Error,
                                  "UpdateStorageResult " + std::string(ToString(c.code)) + " " + result.text))
        << client->Log().All();
    // The stage before is filled (from the phone: it had not changed), the
    // failed one keeps what it had, the later ones do not run.
    EXPECT_EQ(api.Vehicles.size(), 4u);
    EXPECT_EQ(api.Activities.size(), activities);
    // The log has the status the rule set, so for the cases with status 200 it shows a 200
    // although the synchronisation failed.
    EXPECT_EQ(LogSince(mark), "GET /api/v1/vehicles 304\nGET /api/v1/activities " + std::to_string(c.status) + "\n");
  }
  // The fault is spent: the next synchronisation goes through.
  ASSERT_TRUE(Sync(*client).Ok());
  EXPECT_EQ(api.Activities.size(), activities);
}

TEST_F(FaultTest, ARejectedTokenThatIsStillValidHereIsCheckedAndTheFetchRepeated) {
  auto client = NewClient();
  ASSERT_TRUE(LogIn(*client).Ok());
  // The first GET of the vehicles uses the rule up, so the repeated one gets the real list. The
  // clock is not stepped: by its own reckoning the client still holds a valid token, so it asks
  // for the user and does not refresh.
  AddFault({{"path", "vehicles"}, {"status", 401}, {"body", Envelope(401, {"Invalid accesstoken"})}});
  const std::size_t mark = LogMark();
  const ApiResult result = Sync(*client);
  ASSERT_TRUE(result.Ok()) << result.Describe() << "\n" << client->Log().All();
  EXPECT_EQ(LogSince(mark),
            "GET /api/v1/vehicles 401\n"
            "GET /api/v1/users/me 304\n"  // the login's, kept on the phone
            "GET /api/v1/vehicles 200\n"
            "GET /api/v1/activities 200\n"
            "GET /api/v1/sites 200\n"
            "GET /api/v1/messages 200\n");
  EXPECT_EQ(client->Api().Vehicles.size(), 4u);
}

TEST_F(FaultTest, ATokenRejectedAgainAfterTheCheckEndsInAnExpiredSession) {
  auto client = NewClient();
  ASSERT_TRUE(LogIn(*client).Ok());
  // With times 0 the rule is not used up: the repeated GET meets it too, and it stays until the
  // teardown clears it.
  AddFault({{"path", "vehicles"}, {"status", 401}, {"body", Envelope(401, {"Accesstoken expirado"})}, {"times", 0}});
  const std::size_t mark = LogMark();
  const ApiResult result = Sync(*client);
  EXPECT_EQ(result.code, ErrorCodes::SESSION_EXPIRED) << result.Describe();
  EXPECT_EQ(result.text, "");
  // One check and one repeat, never a loop.
  EXPECT_EQ(LogSince(mark), "GET /api/v1/vehicles 401\nGET /api/v1/users/me 304\nGET /api/v1/vehicles 401\n");
}

TEST_F(FaultTest, AServerThatStopsAnsweringIsReportedInSpanishAndTheNextTryWorks) {
  // Short limits, yet long enough for a login (the password hash takes its
  // time) on a busy machine.
  QtPlatform::QtHttpOptions quick;
  quick.connectTimeoutMs = 800;
  quick.inactivityTimeoutMs = 800;
  auto client = NewClient(quick);
  ASSERT_TRUE(LogIn(*client).Ok());
  // The delay of 2500 ms is well past the 800 ms of silence the client accepts, so the client
  // gives up first.
  AddFault({{"path", "sites"}, {"status", 0}, {"delayMs", 2500}});
  const ApiResult result = Sync(*client);
  EXPECT_EQ(result.code, ErrorCodes::NO_CONNECTION) << result.Describe();
  EXPECT_EQ(result.text, "El servidor no responde. Compruebe la conexión e inténtelo de nuevo.");
  EXPECT_TRUE(client->Api().Sites.empty());  // nothing fetched before
  EXPECT_TRUE(client->Api().Messages.empty());

  // The request that timed out used the rule up, so the same client gets through without a new
  // login.
  const ApiResult again = Sync(*client);
  ASSERT_TRUE(again.Ok()) << again.Describe();
  EXPECT_EQ(client->Api().Sites.size(), 3u);
}

TEST_F(FaultTest, AFailedPhotoUploadReportsTheServersReasonsAndKeepsTheActivity) {
  StartOwnServer();  // the registration stays on the server
  auto client = NewClient();
  ASSERT_NO_FATAL_FAILURE(LogInAndSync(*client));
  // The file must be there before the operation, which names it as its attachment.
  ASSERT_TRUE(client->Files().Write("photo_20240312_160000.jpg", MakeJpeg(32, 32)));
  const std::string refusal = Envelope(500, {"Disco lleno"});
  // The pattern matches the upload below an activity but not the POST to "activities" itself, so
  // the registration succeeds and only the photo fails.
  AddFault({{"path", "activities/*"}, {"method", "POST"}, {"status", 500}, {"body", refusal}});

  const ApiResult result = client->Run([&](ApiCallback done) {
    // What follows "[att]" names the attachment and is not part of the text: the payload read back
    // below ends before it.
    client->Api().RegisterOperation(Operations::INCOME, "Cobro factura pendiente[att]0;photo_20240312_160000.jpg", 0,
                                    *Decimal::Parse("120.00"), 1, 0, std::move(done));
  });
  EXPECT_EQ(result.code, ErrorCodes::ERROR_NOT_EXPECTED) << result.Describe();
  // The client's own sentence comes first, then an empty line, then the server's reasons.
  EXPECT_EQ(result.text, "Falló el envío del adjunto al servidor\n\nDisco lleno\n");

  ASSERT_TRUE(Sync(*client).Ok());
  // The activity just registered is expected at the front of the list; its attachments are empty
  // because the photo was refused.
  const auto income = client->Api().Activities.front();
  EXPECT_EQ(income->operation, static_cast<int>(Operations::INCOME));
  EXPECT_EQ(income->payload, "Cobro factura pendiente");
  EXPECT_EQ(income->attachments, "");
}

}  // namespace
}  // namespace Velmora::ClientTests
