/*
 * Logs in over REST and reads back what the server holds, for comparison with the app. The
 * constructor obtains _token, Data sends it with each request, and the vehicle and activity
 * lookups build on Data. Nothing is cached, so each call sees the server's current state.
 */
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
  // On this non-const value, operator[] yields null when an object lacks "data".
  return Json::parse(reply.body, nullptr, false)["data"];
}

HttpResult ServerView::Fetch(const std::string& path) const { return Request(_root, "GET", path); }

ServerView::Json ServerView::DriversVehicle() const {
  const Json users = Data("users/me")["users"];
  if (!users.is_array() || users.empty()) return Json();
  const int driver = users[0].value("id", 0);
  const Json vehicles = Data("vehicles")["vehicles"];
  // Iterating a null value runs zero times, so a missing list ends in the null result below.
  for (const auto& vehicle : vehicles) {
    if (vehicle.value("driver", 0) == driver) return vehicle;
  }
  return Json();
}

ServerView::Json ServerView::Activities() const { return Data("activities")["activities"]; }

ServerView::Json ServerView::Activity(int id) const {
  const Json activities = Activities();
  if (activities.is_array()) {
    for (const auto& activity : activities) {
      if (activity.value("id", 0) == id) return activity;
    }
  }
  return Json();
}

std::string ServerView::StoredPhoto(const Json& activity) const {
  const std::string reference = activity.is_object() ? activity.value("attachments", "") : "";
  const auto separator = reference.find(';');
  // "12;a.jpg" gives the file name "a.jpg"; "12;" and text without a separator give an empty
  // result.
  if (separator == std::string::npos || separator + 1 == reference.size()) return {};
  const HttpResult file = Fetch("files/attachments/" + reference.substr(separator + 1));
  return file.status == 200 ? file.body : std::string();
}

ServerView::Day ServerView::CurrentDay() const {
  Day day;
  const Json activities = Activities();
  for (const auto& activity : activities) {
    const int operation = activity.value("operation", 0);
    // The list runs newest first, so stopping here leaves out everything before the latest begin
    // of day.
    if (operation == 1) break;
    // The price is rounded to cents before multiplying: 12.50 times 3 units is 1250 * 3 = 3750.
    if (operation == 3) day.salesCents += Cents(activity["price"]) * activity.value("units", 0);
    if (operation == 11) day.expensesCents += Cents(activity["total"]);
    if (operation == 17) day.incomesCents += Cents(activity["total"]);
  }
  return day;
}

std::string Money(long long cents) {
  // The sign is printed separately because -5 / 100 is 0 and would lose it; -5 becomes "-00,05 €".
  const long long magnitude = cents < 0 ? -cents : cents;
  char text[64];
  std::snprintf(text, sizeof text, "%s%02lld,%02lld €", cents < 0 ? "-" : "", magnitude / 100, magnitude % 100);
  return text;
}

// Rounds because 0.29 * 100 is slightly below 29 in binary and truncation would give 28.
long long Cents(const nlohmann::json& amount) { return std::llround(amount.get<double>() * 100); }

}  // namespace Velmora::E2e
