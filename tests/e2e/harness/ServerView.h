#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Velmora::E2e {

// The devserver's own view of a driver's data, read over REST with a
// session of its own (made when this object is), so that a test can check
// what the app sent against what the server now holds.
class ServerView {
 public:
  using Json = nlohmann::json;

  ServerView(const std::string& root, const std::string& email, const std::string& password);

  // The `data` member of GET api/v1/<resource> ("vehicles", "activities").
  Json Data(const std::string& resource) const;
  // The driver's vehicle as the server has it now (null when none).
  Json DriversVehicle() const;

  // The working day as the server's activities give it: every activity
  // newer than the latest begin of day; amounts in whole cents.
  struct Day {
    long long salesCents = 0;  // each sale's price, to the cent, times its units
    long long expensesCents = 0;
    long long incomesCents = 0;
    long long TotalCents() const { return salesCents + incomesCents - expensesCents; }
  };
  Day CurrentDay() const;

  // An amount as the app shows it: "05,50 €", "-03,20 €".
  static std::string Money(long long cents);

 private:
  std::string _root;
  std::string _token;
};

}  // namespace Velmora::E2e
