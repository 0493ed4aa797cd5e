#include "ServerControl.h"

#include "TestSupport.h"

namespace Velmora::ClientTests {

ServerControl::ServerControl(std::string root) : _root(std::move(root)), _http(_log) {}

int ServerControl::AddFault(const std::string& ruleJson) { return Send("POST", "_faults", ruleJson); }

int ServerControl::ClearFaults() { return Send("DELETE", "_faults", {}); }

int ServerControl::ExpireTokens(bool refreshToo) {
  return Send("POST", "_faults/expire-tokens", refreshToo ? R"({"refresh": true})" : "{}");
}

int ServerControl::Send(const std::string& method, const std::string& path, const std::string& body) {
  Platform::HttpRequest request;
  request.method = method;
  request.url = _root + path;
  request.body = body;
  request.logRequest = false;
  return SendAndWait(_http, request).statusCode;
}

}  // namespace Velmora::ClientTests
