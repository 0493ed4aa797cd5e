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

  ServerView(const std::string& root, const std::string& email, const std::string& password);
  // The `data` member of GET api/v1/<resource> ("activities", "vehicles").
  Json Data(const std::string& resource) const;

 private:
  std::string _root;
  std::string _token;
};

// An amount in whole cents as the app shows it: "00,00 €".
std::string Money(long long cents);
// An amount of the server's JSON (euros) in whole cents.
long long Cents(const nlohmann::json& amount);

}  // namespace Velmora::E2e
