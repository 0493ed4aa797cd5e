#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Velmora::E2e {

// The server's own view of a driver's data, read over REST with a session
// of the test's own, to hold what the app shows against what the server
// keeps.
class ServerView {
 public:
  using Json = nlohmann::json;

  // The takings of the working day in progress, in cents, as the daily report
  // counts them: the activities newer than the latest begin of day.
  struct DayTakings {
    long long sales = 0;
    long long expenses = 0;
    long long incomes = 0;
    long long Total() const { return sales + incomes - expenses; }
  };

  ServerView(const std::string& root, const std::string& email, const std::string& password);
  // The `data` member of GET api/v1/<resource> ("activities", "vehicles").
  Json Data(const std::string& resource) const;
  // The caller's own user id, and the vehicle they drive (null when none).
  int UserId() const;
  Json OwnVehicle() const;
  DayTakings OpenDayTakings() const;

 private:
  std::string _root;
  std::string _token;
};

// An amount in whole cents as the app shows it: "00,00 €".
std::string Money(long long cents);
// An amount of the server's JSON (euros) in whole cents.
long long Cents(const nlohmann::json& amount);

}  // namespace Velmora::E2e
