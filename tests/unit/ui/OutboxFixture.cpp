/*
 * Logs a driver in through the client's real requests, then gives tests the steps to save sales
 * and to decide how each registration ends. Routes answer the login and its refresh, while
 * registrations stay pending until a helper fails or answers the oldest request. The helpers
 * therefore depend on order: SaveSale leaves the request waiting, and FailPending or AnswerPending
 * must follow before another request becomes the oldest. Each runs a few frames afterwards so that
 * the app can react.
 */
#include "ui/OutboxFixture.h"

#include "scene/Button.h"
#include "scene/InputField.h"
#include "scene/Label.h"
#include "ui/shell/DialogUI.h"

namespace Velmora::Testing {
void OutboxFixture::SetUp() {
  // Filled before LogInAs, because RouteLogin copies the vehicle and the activities into its
  // replies.
  vehicle = {{"id", 4}, {"plate", "1234-BCD"}, {"driver", 7}};
  for (const char* stem : {"buta", "pr11", "pr35", "glp", "c901", "c904", "c907"}) vehicle[stem] = 40;
  activities = Json::array({{{"id", 50}, {"operation", 1}, {"activityDate", "2024-03-12 08:00:00"}, {"vehicle", 4},
                             {"payload", "10;10;10;10;10;10;10;S1"}}});
  Build();
  Run(1.1);
  http.RespondNext(200, ApplicationReply("1.0.0"));
  Run(1.5);
  LogInAs(7);
  // Butane at 16,50 € as its first preset.
  api().ProductPriceTables[0] = {*Decimal::Parse("16.50"), *Decimal::Parse("17"), *Decimal::Parse("18")};
  api().SavePrices();
}

void OutboxFixture::LogInAs(int driver) {
  // Drops the routes of an earlier login, so that another driver is not answered with the first
  // one's user and vehicle.
  http.ClearRoutes();
  RouteLogin(driver);
  manager().Login(driver == 7 ? "conductor1@demo.velmora.es" : "conductor2@demo.velmora.es", "velmora-demo");
  Settle();
}

void OutboxFixture::RouteLogin(int driver) {
  nlohmann::json user = {{"id", driver}, {"name", driver == 7 ? "Lucía" : "Javier"}, {"surname", "Martín"}};
  nlohmann::json users = {{"statusCode", 200}, {"success", true}, {"messages", nlohmann::json::array()}};
  users["data"] = {{"rows_returned", 1}, {"users", {user}}};
  http.Route("POST", "/api/v1/sessions", 201, LoginReply(4, 3600, 86400));
  http.Route("GET", "/api/v1/users/me", 200, users.dump());
  // A copy, so that logging in as another driver leaves the `vehicle` member as the test set it.
  Json driversVehicle = vehicle;
  driversVehicle["driver"] = driver;
  http.Route("GET", "/api/v1/vehicles", 200, ListReply("vehicles", Json::array({driversVehicle})));
  http.Route("GET", "/api/v1/activities", 200, ListReply("activities", activities));
  http.Route("GET", "/api/v1/sites", 200, EmptyList("sites"));
  http.Route("GET", "/api/v1/messages", 200, EmptyList("messages"));
}

void OutboxFixture::CloseSessionLeavingWhatWaits() {
  ASSERT_TRUE(Tap("DashboardForm/CloseSessionBtn"));
  Run(0.1);
  Answer("AcceptBtn");
  http.RespondNext(200, Refusal(200, "Sesión cerrada"));
  Run(2.0);
}

void OutboxFixture::SaveSale(int units) {
  manager().ChangeSection(S::RegisterSale, S::None);
  Run(1.0);
  // Counts from 1: SaveSale(3) taps plus twice, SaveSale(1) not at all.
  for (int i = 1; i < units; ++i) ASSERT_TRUE(Tap("RegisterSaleForm/ButtonPlus"));
  ASSERT_TRUE(Tap("RegisterSaleForm/SaveBtn"));
  Run(0.1);
}

void OutboxFixture::KeepSale(int units) {
  SaveSale(units);
  FailPending();
  Answer("OkBtn");
}

// Gives the oldest unanswered registration. The address must match whole, so a photo upload under
// an activity's path is not taken for one.
nlohmann::json OutboxFixture::PendingRegistration() const {
  for (std::size_t i = 0; i < http.SentCount(); ++i) {
    const auto& sent = http.SentAt(i);
    if (!sent.answered && sent.request.method == "POST" && sent.request.url == "https://prod.test/api/v1/activities") {
      return Json::parse(sent.request.body);
    }
  }
  return Json();
}

void OutboxFixture::FailPending(Platform::TransportFailure kind) {
  // An index equal to the number of requests sent would mean that none is pending.
  ASSERT_LT(http.OldestPending(), http.SentCount());
  http.FailTransport(http.OldestPending(), kind);
  Run(0.1);
}

void OutboxFixture::AnswerPending(int status, const std::string& body) {
  ASSERT_TRUE(http.RespondNext(status, body));
  Run(0.1);
}

void OutboxFixture::AcceptPending(int id) { AnswerPending(201, AcceptedReply(id)); }

void OutboxFixture::Settle() {
  // Several rounds, because the frames run after one answer can send further requests.
  for (int i = 0; i < 3; ++i) {
    http.Flush();
    Run(0.1);
  }
  Run(2.0);
}

std::size_t OutboxFixture::Count(const std::string& method, const std::string& urlPart) const {
  std::size_t count = 0;
  for (std::size_t i = 0; i < http.SentCount(); ++i) {
    const auto& request = http.SentAt(i).request;
    // Adds 0 or 1. Answered and pending requests both count, and the address only has to contain
    // `urlPart`.
    count += request.method == method && request.url.find(urlPart) != std::string::npos;
  }
  return count;
}


bool OutboxFixture::Tap(const std::string& path) {
  auto* button = Find<Scene::Button>(path);
  return button != nullptr && button->Click();
}

// Tries a label first, then an input. With neither, the path is in the returned text, so a failed
// comparison shows which one was missing.
std::string OutboxFixture::TextAt(const std::string& path) {
  if (auto* label = Find<Scene::Label>(path)) return label->Text();
  if (auto* input = Find<Scene::InputField>(path)) return input->Text();
  return "<no text at " + path + ">";
}

// The new id travels as the first field of the message, before the semicolon.
std::string OutboxFixture::AcceptedReply(int id) {
  return Json{{"statusCode", 201}, {"success", true}, {"messages", {std::to_string(id) + ";Actividad registrada"}}}
      .dump();
}

}  // namespace Velmora::Testing
