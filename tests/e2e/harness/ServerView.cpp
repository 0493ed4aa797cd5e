#include "ServerView.h"

#include <cmath>
#include <cstdio>

#include "LoopbackHttp.h"

namespace Velmora::E2e {

ServerView::ServerView(const std::string& root, const std::string& email, const std::string& password)
    : _root(root) {
  const auto login = Request(root, "POST", "api/v1/sessions", Json{{"email", email}, {"password", password}}.dump());
  _token = Json::parse(login.body, nullptr, false).value("/data/accesstoken"_json_pointer, std::string());
}

ServerView::Json ServerView::Data(const std::string& resource) const {
  const auto reply = Request(_root, "GET", "api/v1/" + resource, "", _token);
  return Json::parse(reply.body, nullptr, false)["data"];
}

int ServerView::UserId() const { return Data("users/me").value("/users/0/id"_json_pointer, 0); }

ServerView::Json ServerView::OwnVehicle() const {
  const int driver = UserId();
  const Json vehicles = Data("vehicles")["vehicles"];
  for (const auto& vehicle : vehicles) {
    if (vehicle.value("driver", 0) == driver) return vehicle;
  }
  return Json();
}

ServerView::DayTakings ServerView::OpenDayTakings() const {
  DayTakings day;
  // Newest first: the day is what comes before the first begin of day.
  const Json activities = Data("activities")["activities"];
  for (const auto& a : activities) {
    const int operation = a["operation"].get<int>();
    if (operation == 1) break;
    if (operation == 3) day.sales += Cents(a["price"]) * a["units"].get<int>();
    if (operation == 11) day.expenses += Cents(a["total"]);
    if (operation == 17) day.incomes += Cents(a["total"]);
  }
  return day;
}

std::string Money(long long cents) {
  const long long magnitude = cents < 0 ? -cents : cents;
  char text[64];
  std::snprintf(text, sizeof text, "%s%02lld,%02lld €", cents < 0 ? "-" : "", magnitude / 100, magnitude % 100);
  return text;
}

long long Cents(const nlohmann::json& amount) { return std::llround(amount.get<double>() * 100); }

}  // namespace Velmora::E2e
