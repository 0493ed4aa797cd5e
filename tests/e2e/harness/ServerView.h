#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Velmora::E2e {

// The devserver's own view of a user's data, read over REST with a session
// of the test's own: what a test checks the app against.
class ServerView {
 public:
  using Json = nlohmann::json;

  ServerView(const std::string& root, const std::string& email, const std::string& password);

  // The `data` member of GET api/v1/<resource>; null when the reply is not
  // an envelope.
  Json Data(const std::string& resource) const;

 private:
  std::string _root;
  std::string _token;
};

}  // namespace Velmora::E2e
