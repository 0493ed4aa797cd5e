#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Velmora::E2e {

// What the devserver holds, read over its REST interface with a session of
// the test's own (the app's session is not touched).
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

  // The `data` member of GET api/v1/<resource>; null when it could not be read.
  Json Data(const std::string& resource) const;
  // The bytes of a file the server serves (files/attachments/...); empty
  // when it is not there.
  std::string File(const std::string& path) const;
  // The caller's own user id and vehicle (null when none).
  int UserId() const;
  Json OwnVehicle() const;
  DayTakings OpenDayTakings() const;

 private:
  std::string _root;
  std::string _token;
};

// An amount in cents as the app shows it: "00,00 €".
std::string Money(long long cents);
// A JSON amount in euros, in whole cents.
long long Cents(const nlohmann::json& euros);

}  // namespace Velmora::E2e
