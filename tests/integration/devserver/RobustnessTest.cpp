/*
 * Programs faults through /_faults and sends broken, oversized or misdirected requests, checking
 * what the client is told and that refused work leaves no trace in the stored activities. A
 * typical test logs in, posts a fault, which the server confirms with 201, and then makes the
 * request that the fault matches. A fault with a real status answers in place of the server; one
 * with status 0 only delays the server's own answer. Programmed faults stay on the server until
 * used up or deleted, so the order of the calls decides which request meets them.
 */
#include <chrono>

#include "DemoServerTest.h"

namespace {

using RobustnessTest = DemoServerTest;

TEST_F(RobustnessTest, AProgrammedFaultAnswersTheNextMatchingRequests) {
  const auto token = Login(kDriver1).access;
  const auto programmed = api->Post("/_faults", Json{{"path", "activities"},
                                                     {"method", "POST"},
                                                     {"status", 500},
                                                     {"body", R"({"statusCode":500,"success":false,"messages":["caído"]})"},
                                                     {"delayMs", 0},
                                                     {"times", 1}});
  ASSERT_EQ(programmed.status, 201) << programmed.body;

  // This read is a GET on the faulted path and does not use up the fault, which is set for POST
  // and for one time only.
  const auto before = Rows("activities", "activities", token);
  EXPECT_EQ(api->Get(ApiClient::Api("activities"), token).status, 200);  // another method: untouched
  const auto failed = api->Post(ApiClient::Api("activities"), NewActivity(kSale, 1, 18.5, 1, 1), token);
  EXPECT_EQ(failed.status, 500);
  EXPECT_EQ(failed.FirstMessage(), "caído");
  // Whole rows are compared, so a changed activity would show as well as an added one. The fault
  // answers instead of the registration, not after it.
  EXPECT_EQ(Rows("activities", "activities", token), before);  // nothing was stored
  EXPECT_GT(Register(token, NewActivity(kSale, 1, 18.5, 1, 1)), 0);  // used up after one
}

TEST_F(RobustnessTest, FaultsCanSendBodiesThatAreNotEnvelopes) {
  const auto token = Login(kDriver1).access;
  ASSERT_EQ(api->Post("/_faults", Json{{"path", "vehicles"}, {"status", 200}, {"body", "<html>no es JSON"}}).status,
            201);
  const auto html = api->Get(ApiClient::Api("vehicles"), token);
  EXPECT_EQ(html.status, 200);
  EXPECT_EQ(html.body, "<html>no es JSON");
  // The client keeps the raw text in body and leaves json discarded when it cannot be parsed, so a
  // reply that is not JSON does not throw here.
  EXPECT_TRUE(html.json.is_discarded());

  // An empty body is sent as an empty body. Leaving the field out is another case, answered with
  // the envelope further down.
  ASSERT_EQ(api->Post("/_faults", Json{{"path", "sites"}, {"status", 502}, {"body", ""}}).status, 201);
  const auto empty = api->Get(ApiClient::Api("sites"), token);
  EXPECT_EQ(empty.status, 502);
  EXPECT_EQ(empty.body, "");

  // Without a body the fault answers the envelope; "/..." names any path.
  ASSERT_EQ(api->Post("/_faults", Json{{"path", "/files/apk/*"}, {"status", 503}}).status, 201);
  // The closing star of the fault's path covers the file name. The version macro is a string
  // literal, joined to its neighbours when compiled.
  const auto envelope = api->Get("/files/apk/velmora-" VELMORA_VERSION_TEXT ".apk");
  EXPECT_EQ(envelope.status, 503);
  EXPECT_TRUE(envelope.IsEnvelope());
}

TEST_F(RobustnessTest, ADelayFaultSlowsTheAnswerAndKeepsIt) {
  const auto token = Login(kDriver1).access;
  // Status 0 leaves the answer to the server, so the three sites still arrive after the wait.
  ASSERT_EQ(api->Post("/_faults", Json{{"path", "sites"}, {"status", 0}, {"delayMs", 300}}).status, 201);
  const auto start = std::chrono::steady_clock::now();
  const auto reply = api->Get(ApiClient::Api("sites"), token);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.json["data"]["rows_returned"], 3);
  // Only a lower bound is checked, as a busy machine can add any amount of time.
  EXPECT_GE(elapsed, std::chrono::milliseconds(300));
}

TEST_F(RobustnessTest, ClearingFaultsEndsARepeatingOne) {
  const auto token = Login(kDriver1).access;
  // Zero times means no end: the valid token is refused on both reads, and would be on the third
  // without the DELETE.
  ASSERT_EQ(api->Post("/_faults", Json{{"path", "messages"}, {"method", "GET"}, {"status", 401}, {"times", 0}}).status,
            201);
  EXPECT_EQ(api->Get(ApiClient::Api("messages"), token).status, 401);
  EXPECT_EQ(api->Get(ApiClient::Api("messages"), token).status, 401);
  EXPECT_EQ(api->Delete("/_faults").status, 200);
  EXPECT_EQ(api->Get(ApiClient::Api("messages"), token).status, 200);

  // A status outside the valid range, a status given as text, a negative delay and an array where
  // an object is expected are each refused.
  for (const Json& bad : {Json{{"status", 42}}, Json{{"status", "500"}}, Json{{"delayMs", -1}}, Json::array()}) {
    EXPECT_EQ(api->Post("/_faults", bad).status, 400) << bad;
  }
}

TEST_F(RobustnessTest, MalformedJsonAndWrongTypesAreAnswered400) {
  const auto token = Login(kDriver1).access;
  const auto activities = Rows("activities", "activities", token);
  // The bodies are strings so that they go out as they stand; a Json value would be quoted into
  // valid JSON. They cover broken syntax, documents that are no object, fields of the wrong type,
  // numbers that do not fit (1e20 units, vehicle 3000000000 against a 32-bit limit of 2147483647)
  // and bytes that are not UTF-8.
  for (const std::string body :
       {"{", "[1,2]", "null", "\"texto\"", "", "{\"operation\":3,}", R"({"operation":"3"})", R"({"price":"18.5"})",
        R"({"operation":3,"product":1,"units":1.5})", R"({"operation":3,"payload":5})", R"({"id":"x"})",
        R"({"operation":3,"onlyView":1})", R"({"operation":3,"units":1e20})", R"({"operation":3,"vehicle":3000000000})",
        R"({"operation":3,"price":[1]})", "{\"payload\":\"\xff\xfe\"}"}) {
    const auto reply = api->Post(ApiClient::Api("activities"), body, token);
    EXPECT_EQ(reply.status, 400) << body;
    EXPECT_TRUE(reply.IsEnvelope()) << body << " -> " << reply.body;
    EXPECT_FALSE(reply.FirstMessage().empty()) << body;
  }
  // Not one of the refused bodies may have stored or altered a row.
  EXPECT_EQ(Rows("activities", "activities", token), activities);
}

TEST_F(RobustnessTest, UnknownPathsAndIdsAnswer404WithTheEnvelope) {
  const auto token = Login(kDriver1).access;
  for (const char* path : {"nada", "activities/abc", "vehicles/1", "users/1"}) {
    const auto reply = api->Get(ApiClient::Api(path), token);
    EXPECT_EQ(reply.status, 404) << path;
    EXPECT_TRUE(reply.IsEnvelope()) << path;
  }
  // Longer than the 19 digits of the largest 64-bit integer. Such an id must count as unknown,
  // neither wrapping round to a real one nor failing as an error of the server.
  EXPECT_EQ(api->Delete(ApiClient::Api("activities/99999999999999999999999"), token).status, 404);
  EXPECT_EQ(api->Delete(ApiClient::Api("activities/0"), token).status, 404);
}

TEST_F(RobustnessTest, ABodyOverTwentyMegabytesIsRefusedAndTheServerGoesOn) {
  // Reading and refusing 19 MB takes the sanitizer build seconds, and many
  // more on a busy machine.
  api->SetReadTimeout(std::chrono::seconds(60));
  const auto token = Login(kDriver1).access;
  // Well-formed JSON of 22,020,096 payload bytes and 14 more around them, so its size is the
  // reason for the 413.
  const std::string huge = "{\"payload\":\"" + std::string(21u * 1024 * 1024, 'x') + "\"}";
  const auto reply = api->Post(ApiClient::Api("activities"), huge, token);
  EXPECT_EQ(reply.status, 413);
  EXPECT_TRUE(reply.IsEnvelope()) << reply.body.substr(0, 200);
  // A new request on the same client shows that refusing the large body did not stop the server.
  EXPECT_EQ(api->Get(ApiClient::Api("sites"), token).status, 200);
  // Just under the limit is read, and refused for what it says, not its size.
  const std::string large = "x" + std::string(19u * 1024 * 1024, ' ');
  const auto read = api->Post(ApiClient::Api("activities"), large, token);
  EXPECT_EQ(read.status, 400);
  EXPECT_EQ(read.FirstMessage(), "El cuerpo de la petición no es un JSON válido");
}

}  // namespace

namespace {

// The app killed while the server holds the answer of a committed
// registration: carried out at once, the answer only after the wait, and the
// log says so before it waits.
TEST_F(RobustnessTest, AHeldAnswerComesAfterTheRegistrationWasCommitted) {
  const auto token = Login(kDriver1).access;
  const auto before = Rows("activities", "activities", token).size();
  const auto programmed =
      api->Post("/_faults", Json{{"path", "activities"}, {"method", "POST"}, {"status", 0}, {"delayAfterMs", 400}});
  ASSERT_EQ(programmed.status, 201) << programmed.body;
  EXPECT_EQ(programmed.json["data"]["delayAfterMs"], 400);

  const auto start = std::chrono::steady_clock::now();
  // The call returns only once the held answer arrives, so the time measured here includes the
  // whole wait. The 201 is the server's own, as the fault has status 0.
  const auto held = api->Post(ApiClient::Api("activities"), NewActivity(kSale, 1, 18.5, 1, 1), token);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
  EXPECT_EQ(held.status, 201);
  EXPECT_EQ(Rows("activities", "activities", token).size(), before + 1);
  // The log gives the full path with the API prefix, although the fault was programmed with the
  // short one.
  EXPECT_NE(server->Log().find("fault: holding the answer to POST /api/v1/activities for 400 ms"), std::string::npos);

  // The wait has bounds at both ends: -1 and 60001 are refused, and so is a number written as
  // text.
  for (const Json& bad : {Json{{"delayAfterMs", -1}}, Json{{"delayAfterMs", 60001}}, Json{{"delayAfterMs", "5"}}}) {
    EXPECT_EQ(api->Post("/_faults", bad).status, 400) << bad;
  }
}

}  // namespace
