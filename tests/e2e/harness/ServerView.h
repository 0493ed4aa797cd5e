#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "LoopbackHttp.h"

namespace Velmora::E2e {

// The server's own view of a driver's data, read and changed over REST with
// a session of its own (the app's session is not touched).
class ServerView {
 public:
  using Json = nlohmann::json;

  ServerView(const std::string& root, const std::string& email, const std::string& password);

  bool LoggedIn() const { return !_token.empty(); }
  // The `data` member of GET api/v1/<resource>.
  Json Data(const std::string& resource) const;
  // A request under api/v1/ with a JSON body; the reply's envelope (null
  // when it is not JSON).
  Json Send(const std::string& method, const std::string& resource, const Json& body) const;
  // Any path of the server, raw (attachment files: "files/attachments/...").
  HttpResult Fetch(const std::string& path) const;
  // The bytes of the photo of the driver's newest activity that has one
  // (the demo's are pictures of paper forms); empty when none.
  std::string NewestPhoto() const;

 private:
  std::string _root;
  std::string _token;
};

}  // namespace Velmora::E2e
