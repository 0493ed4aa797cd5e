#pragma once

#include <string>

#include "platform/fakes/CapturingLog.h"
#include "qt/platform/QtHttpClient.h"

namespace Velmora::ClientTests {

// The devserver's fault endpoints and marks in its request log, spoken to
// on a connection of their own (never the client's, whose headers carry the
// session).
class ServerControl {
 public:
  // `caFile` is the certificate of an HTTPS server; empty for HTTP.
  ServerControl(std::string root, const std::string& caFile);

  // POST /_faults with a rule (a JSON object); the HTTP status, 201 when
  // the rule was taken.
  int AddFault(const std::string& ruleJson);
  // DELETE /_faults.
  int ClearFaults();
  // POST /_faults/expire-tokens: every access token, and with `refreshToo`
  // every refresh token, expires now.
  int ExpireTokens(bool refreshToo = false);
  // GET /_traffic: the bytes counted so far, as the JSON text of the reply.
  std::string Traffic();
  // Sends a request that no route answers; the server logs it as the line
  // returned ("GET /_mark/N 404"), after every request it answered before.
  std::string Mark();

 private:
  int Send(const std::string& method, const std::string& path, const std::string& body);

  std::string _root;
  Fakes::CapturingLog _log;
  QtPlatform::QtHttpClient _http;
};

}  // namespace Velmora::ClientTests
