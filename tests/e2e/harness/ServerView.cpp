#include "ServerView.h"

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

ServerView::Json ServerView::Send(const std::string& method, const std::string& resource, const Json& body) const {
  const auto reply = Request(_root, method, "api/v1/" + resource, body.dump(), _token);
  return Json::parse(reply.body, nullptr, false);
}

HttpResult ServerView::Fetch(const std::string& path) const { return Request(_root, "GET", path); }

std::string ServerView::NewestPhoto() const {
  const Json activities = Data("activities")["activities"];
  for (const auto& activity : activities) {
    const std::string reference = activity.value("attachments", "");
    const auto separator = reference.find(';');
    if (separator == std::string::npos || separator + 1 == reference.size()) continue;
    const HttpResult file = Fetch("files/attachments/" + reference.substr(separator + 1));
    if (file.status == 200) return file.body;
  }
  return {};
}

}  // namespace Velmora::E2e
