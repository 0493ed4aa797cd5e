#pragma once

#include <string>

namespace Velmora::E2e {

struct HttpResult {
  int status = 0;  // 0 when no answer came
  std::string body;
};

// One HTTP/1.1 request to a server on this machine ("http://127.0.0.1:PORT/"),
// with a JSON body when given and the bare token as Authorization when given.
HttpResult Request(const std::string& root, const std::string& method, const std::string& path,
                   const std::string& body = {}, const std::string& token = {});

// A JSON POST, for the devserver's fault switches; the status code, or 0.
int PostJson(const std::string& root, const std::string& path, const std::string& body);

}  // namespace Velmora::E2e
