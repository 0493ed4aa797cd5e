#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "LoopbackHttp.h"

namespace Velmora::E2e {

// The server's own view of a driver's data, read over REST with a session
// of the test's own, to hold what the app shows against what the server
// keeps.
class ServerView {
 public:
  using Json = nlohmann::json;

  ServerView(const std::string& root, const std::string& email, const std::string& password);
  bool LoggedIn() const { return !_token.empty(); }
  // The `data` member of GET api/v1/<resource> ("activities", "vehicles").
  Json Data(const std::string& resource) const;
  // Any path of the server, raw (attachment files: "files/attachments/...").
  HttpResult Fetch(const std::string& path) const;
  // The driver's vehicle as the server has it now (null when none).
  Json DriversVehicle() const;
  // The driver's activities, newest first.
  Json Activities() const;
  // The activity with that id (null when the server no longer has it).
  Json Activity(int id) const;
  // The bytes of the file the server keeps for an activity's photo (its
  // `attachments` is "<attachment id>;<file name>"); empty when it has none
  // or the file cannot be fetched.
  std::string StoredPhoto(const Json& activity) const;

  // The working day as the server's activities give it: every activity
  // newer than the latest begin of day; amounts in whole cents.
  struct Day {
    long long salesCents = 0;  // each sale's price, to the cent, times its units
    long long expensesCents = 0;
    long long incomesCents = 0;
    long long TotalCents() const { return salesCents + incomesCents - expensesCents; }
  };
  Day CurrentDay() const;

 private:
  std::string _root;
  std::string _token;
};

// An amount in whole cents as the app shows it: "00,00 €".
std::string Money(long long cents);
// An amount of the server's JSON (euros) in whole cents.
long long Cents(const nlohmann::json& amount);

}  // namespace Velmora::E2e
