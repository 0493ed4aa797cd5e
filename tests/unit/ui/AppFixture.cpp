/*
 * Builds the canned server replies and the longer steps that UI tests share: starting the app,
 * reading and answering its dialog, losing the connection. The replies are plain JSON text, which
 * a test hands to the fake HTTP client either for one pending request or as a route. Time moves
 * only when a helper runs frames, so a request must have gone out in an earlier step before it can
 * be answered.
 */
#include "ui/AppFixture.h"

#include <nlohmann/json.hpp>

#include "scene/Button.h"
#include "ui/shell/DialogUI.h"

namespace Velmora::Testing {

// The version name goes into the reply and into the download path; the version codes stay 2 and 1
// whatever name is given.
std::string AppFixture::ApplicationReply(const std::string& version, bool maintenance) {
  nlohmann::json reply = {{"statusCode", 200}, {"success", true}, {"messages", nlohmann::json::array()}};
  reply["data"] = {{"latestVersionCode", 2},
                   {"latestVersionName", version},
                   {"minimumVersionCode", 1},
                   {"minimumVersionName", "1.0.0"},
                   {"apkUrl", "https://prod.test/files/apk/velmora-" + version + ".apk"},
                   {"mandatory", false},
                   {"releaseNotes", "Mejoras"},
                   {"maintenance", maintenance},
                   {"maintenanceMessage", maintenance ? "Volvemos a las 10:00" : ""}};
  return reply.dump();
}

std::string AppFixture::LoginReply(int sessionId, int accessSeconds, int refreshSeconds) {
  nlohmann::json reply = {{"statusCode", 201}, {"success", true}, {"messages", {"Sesión iniciada"}}};
  reply["data"] = {{"loginSessionId", sessionId},
                   {"accesstoken", "access-token-1"},
                   {"accesstokenExpiresIn", accessSeconds},
                   {"refreshtoken", "refresh-token-1"},
                   {"refreshtokenExpiresIn", refreshSeconds}};
  return reply.dump();
}

std::string AppFixture::UserReply() {
  nlohmann::json user = {{"id", 7}, {"name", "Lucía"}, {"surname", "Martín"}, {"email", "conductor1@demo.velmora.es"}};
  nlohmann::json reply = {{"statusCode", 200}, {"success", true}, {"messages", nlohmann::json::array()}};
  reply["data"] = {{"rows_returned", 1}, {"users", {user}}};
  return reply.dump();
}

std::string AppFixture::EmptyList(const std::string& member) { return ListReply(member, nlohmann::json::array()); }

// The count comes from `rows` itself, so it always agrees with the list; EmptyList passes an empty
// array, which gives 0 and [] rather than null.
std::string AppFixture::ListReply(const std::string& member, const nlohmann::json& rows) {
  nlohmann::json reply = {{"statusCode", 200}, {"success", true}, {"messages", nlohmann::json::array()}};
  reply["data"] = {{"rows_returned", rows.size()}, {member, rows}};
  return reply.dump();
}

// The status is written only into the body; the HTTP status is given separately when the reply is
// sent, so callers name it twice.
std::string AppFixture::Refusal(int status, const std::string& message) {
  nlohmann::json reply = {{"statusCode", status}, {"success", false}, {"messages", {message}}};
  return reply.dump();
}

void AppFixture::StartWithADriver() {
  Build();
  Run(1.1);
  http.RespondNext(200, ApplicationReply("1.0.0"));  // no stored session: the login screen
  Run(1.5);
  auto user = std::make_shared<Models::User>();
  user->id = 7;
  // Set directly, with no login request made or answered.
  api().connectedUser = user;
}

// Returns at once when the dialog is already up. With no dialog it uses all 120 frames, so
// checking for kNoDialog also moves the scene on by two seconds.
std::string AppFixture::Said() {
  for (int i = 0; i < 120 && !Shown("Dialog"); ++i) Frame();
  return Shown("Dialog") ? manager().Dialog->Message->Text() : kNoDialog;
}

std::string AppFixture::SaidTitle() { return Said() == kNoDialog ? "" : manager().Dialog->Title->Text(); }

void AppFixture::Answer(const std::string& button) {
  Said();
  Run(0.7);  // the dialog's quick-succession guard
  auto* tap = Find<Scene::Button>("Dialog/" + button);
  ASSERT_NE(tap, nullptr) << button;
  EXPECT_TRUE(tap->Click()) << button;
  Run(1.0);
}

void AppFixture::GoOffline() {
  RouteEmptySync();
  // This one is answered from the routes. They are then cleared so that the next synchronisation
  // stays pending and can be failed; the test's own routes go with them.
  api().UpdateStorages({});
  http.Flush();
  http.ClearRoutes();
  api().UpdateStorages({});
  http.FailTransport(http.OldestPending(), "Connection refused");
  ASSERT_TRUE(api().IsOffline());
}

void AppFixture::RouteEmptySync() {
  http.Route("GET", "/api/v1/vehicles", 200, EmptyList("vehicles"));
  http.Route("GET", "/api/v1/activities", 200, EmptyList("activities"));
  http.Route("GET", "/api/v1/sites", 200, EmptyList("sites"));
  http.Route("GET", "/api/v1/messages", 200, EmptyList("messages"));
}

}  // namespace Velmora::Testing
