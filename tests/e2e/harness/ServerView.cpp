#include "ServerView.h"

#include "LoopbackHttp.h"

namespace Velmora::E2e {

ServerView::ServerView(const std::string& root, const std::string& email, const std::string& password)
    : _root(root) {
  const auto login =
      Request(root, "POST", "api/v1/sessions", Json{{"email", email}, {"password", password}}.dump());
  const Json reply = Json::parse(login.body, nullptr, false);
  if (reply.is_object()) _token = reply.value("/data/accesstoken"_json_pointer, std::string());
}

ServerView::Json ServerView::Data(const std::string& resource) const {
  const auto reply = Request(_root, "GET", "api/v1/" + resource, "", _token);
  const Json envelope = Json::parse(reply.body, nullptr, false);
  return envelope.is_object() && envelope.contains("data") ? envelope["data"] : Json();
}

}  // namespace Velmora::E2e
