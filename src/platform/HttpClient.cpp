/*
 * Builds the texts of a reply from its own fields. A missing protocol reads as HTTP/1.1 and a
 * missing reason adds nothing, so 404 alone gives "HTTP/1.1 404".
 */
#include "platform/HttpClient.h"

#include "platform/HttpFailureText.h"

namespace Velmora::Platform {

std::string HttpResponse::StatusLine() const {
  std::string line = protocol.empty() ? "HTTP/1.1" : protocol;
  line += " " + std::to_string(statusCode);
  if (!reasonPhrase.empty()) line += " " + reasonPhrase;
  return line;
}

std::string HttpResponse::ErrorText() const { return HttpFailureText(*this); }

std::string HttpResponse::LogText() const { return IsTransportFailure() ? transportError : StatusLine(); }

}  // namespace Velmora::Platform
