/*
 * Builds server replies as JSON text and plays the server's side of a conversation with the API
 * client. A test calls the client, which leaves its requests pending in the fake HTTP client;
 * Reply then checks the oldest one and answers it, so answers must be given in the order the
 * requests went out. Login and synchronisation are fixed runs of such replies. The token refresh
 * is different: it remembers the one refresh token the server accepts from call to call.
 */
#include "ApiFixture.h"

namespace Velmora::Testing {

std::string Envelope(int statusCode, bool success, const std::vector<std::string>& messages,
                     const std::optional<Json>& data) {
  Json json = {{"statusCode", statusCode}, {"success", success}, {"messages", messages}};
  // Without data the member is left out altogether rather than written as null, which is how tests
  // produce a reply without data.
  if (data) json["data"] = *data;
  return json.dump();
}

std::string Rows(const std::string& member, const Json& rows, std::optional<int> rowsReturned) {
  // Passing rowsReturned lets the announced count disagree with the rows really sent.
  Json data = {{"rows_returned", rowsReturned.value_or(static_cast<int>(rows.size()))}, {member, rows}};
  return Envelope(200, true, {}, data);
}

Json VehicleJson(int id, int driver, const std::string& plate) {
  return {{"id", id}, {"plate", plate}, {"driver", driver}, {"buta", 10}};
}

Json ActivityJson(int id, Operations operation, const std::string& activityDate) {
  return {{"id", id}, {"activityDate", activityDate}, {"operation", static_cast<int>(operation)}};
}

Json LoginJson(int sessionId, const std::string& access, int accessSeconds, const std::string& refresh,
               int refreshSeconds) {
  return {{"loginSessionId", sessionId},
          {"accesstoken", access},
          {"accesstokenExpiresIn", accessSeconds},
          {"refreshtoken", refresh},
          {"refreshtokenExpiresIn", refreshSeconds}};
}

ApiTest::ApiTest() = default;

ApiTest::~ApiTest() {
  // Nothing may stay unanswered or leak into the next test.
  _api.reset();
}

VelmoraApi& ApiTest::Api() {
  // After ResetApi the next call builds a new client over the same services, as after a restart.
  if (!_api) _api = std::make_unique<VelmoraApi>(services, tasks, roots);
  return *_api;
}

// Needs a pending request; callers that can't be sure of one check PendingCount first, as Reply
// does.
const Fakes::FakeHttpClient::Sent& ApiTest::Pending() {
  snapshots.Deliver();
  return http.SentAt(http.OldestPending());
}

void ApiTest::Reply(const std::string& method, const std::string& path, int status, const std::string& body) {
  snapshots.Deliver();
  // A failed ASSERT leaves only this function: the calling test goes on, with the request still
  // unanswered.
  ASSERT_GT(http.PendingCount(), 0u) << "no request pending, expected " << method << " " << path;
  const auto& sent = Pending();
  ASSERT_EQ(sent.request.method, method) << sent.request.url;
  ASSERT_EQ(sent.request.url, Url(path));
  http.Respond(http.OldestPending(), status, body);
}

void ApiTest::ReplyTransportFailure(const std::string& method, const std::string& path,
                                    Platform::TransportFailure kind) {
  snapshots.Deliver();
  ASSERT_GT(http.PendingCount(), 0u);
  const auto& sent = Pending();
  ASSERT_EQ(sent.request.method, method);
  ASSERT_EQ(sent.request.url, Url(path));
  http.FailTransport(http.OldestPending(), kind);
}

Json ApiTest::BodyOf(const Fakes::FakeHttpClient::Sent& sent) { return Json::parse(sent.request.body); }

void ApiTest::LogIn(int accessSeconds, int refreshSeconds) {
  CallbackProbe probe;
  // One call makes two requests: the answer to the POST leads to the fetch of users/me, and the
  // callback may run just once for both.
  Api().CreateLogin(kEmail, kPassword, probe.Fn());
  Reply("POST", "sessions", 201,
        Envelope(201, true, {}, LoginJson(kSessionId, kAccessToken, accessSeconds, kRefreshToken, refreshSeconds)));
  Reply("GET", "users/me", 200, Rows("users", Json::array({{{"id", kUserId}, {"name", "Ana"}}})));
  ASSERT_EQ(probe.calls, 1);
  ASSERT_EQ(probe.code, ErrorCodes::NO_ERROR) << probe.text;
}

void ApiTest::ReplySync(const Json& vehicles, const Json& activities, const Json& sites, const Json& messages) {
  Reply("GET", "vehicles", 200, Rows("vehicles", vehicles));
  Reply("GET", "activities", 200, Rows("activities", activities));
  Reply("GET", "sites", 200, Rows("sites", sites));
  Reply("GET", "messages", 200, Rows("messages", messages));
}

void ApiTest::ReplyRefreshAsTheServer(int accessSeconds, int refreshSeconds) {
  // Starts at the count of sent requests, meaning none found, and stops at the first unanswered
  // PATCH. Other requests may be waiting ahead of it, which is why Pending is not used here.
  std::size_t index = http.SentCount();
  for (std::size_t i = 0; i < http.SentCount() && index == http.SentCount(); ++i) {
    const auto& sent = http.SentAt(i);
    if (!sent.answered && sent.request.method == "PATCH") index = i;
  }
  ASSERT_LT(index, http.SentCount()) << "no refresh pending";
  const auto& sent = http.SentAt(index);
  ASSERT_EQ(sent.request.url, Url("sessions/" + std::to_string(kSessionId)));
  const std::string offered = BodyOf(sent).value("refreshtoken", "");
  // A token already retired gets the 401 and changes nothing, so the latest one stays valid.
  if (offered != serverRefreshToken) {
    http.Respond(index, 401, Envelope(401, false, {"Refresh token no válido"}));
    return;
  }
  ++serverRefreshes;
  // The login constants are generation 1, hence the + 1: the first refresh raises the counter to 1
  // and hands out tok-access-2 and tok-refresh-2.
  const std::string generation = std::to_string(serverRefreshes + 1);
  // Renewed before the reply goes out, so that a refresh set off by the reply already meets the
  // new token.
  serverRefreshToken = "tok-refresh-" + generation;
  http.Respond(index, 200,
               Envelope(200, true, {},
                        LoginJson(kSessionId, "tok-access-" + generation, accessSeconds, serverRefreshToken,
                                  refreshSeconds)));
}

void ApiTest::LogInWithVehicle() {
  LogIn();
  CallbackProbe probe;
  Api().UpdateStorages(probe.Fn());
  // The vehicle's driver is the user who logged in, which makes it the current vehicle; the other
  // three lists stay empty.
  ReplySync(Json::array({VehicleJson(4, kUserId, "1234-ABC")}));
  ASSERT_EQ(probe.calls, 1);
  ASSERT_TRUE(Api().currentVehicle);
}

}  // namespace Velmora::Testing
