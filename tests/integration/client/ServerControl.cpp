/*
 * Turns each control command into one HTTP request and waits for the answer. Send returns the
 * status, while Traffic needs the body and so builds its own request. Paths are joined straight to
 * the root, which must therefore end in a slash.
 */
#include "ServerControl.h"

#include "TestSupport.h"

namespace Velmora::ClientTests {

namespace {
QtPlatform::QtHttpOptions Trusting(const std::string& caFile) {
  QtPlatform::QtHttpOptions options;
  options.extraCaFile = caFile;
  return options;
}
}  // namespace

// The log is declared before the HTTP client in the class, so it exists when the client is built
// with it.
ServerControl::ServerControl(std::string root, const std::string& caFile)
    : _root(std::move(root)), _http(_log, Trusting(caFile)) {}

int ServerControl::AddFault(const std::string& ruleJson) { return Send("POST", "_faults", ruleJson); }

int ServerControl::ClearFaults() { return Send("DELETE", "_faults", {}); }

int ServerControl::ExpireTokens(bool refreshToo) {
  return Send("POST", "_faults/expire-tokens", refreshToo ? R"({"refresh": true})" : "{}");
}

std::string ServerControl::Traffic() {
  Platform::HttpRequest request;
  request.url = _root + "_traffic";
  request.logRequest = false;
  return SendAndWait(_http, request).body;
}

std::string ServerControl::Mark() {
  static int marks = 0;  // unique in the program, whichever control sends them
  // The first call sends "_mark/1" and returns "GET /_mark/1 404".
  const std::string path = "_mark/" + std::to_string(++marks);
  Send("GET", path, {});
  return "GET /" + path + " 404";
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
