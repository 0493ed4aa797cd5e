#pragma once

#include <string>

#include "platform/HttpClient.h"

// The one table of what the driver reads when a request fails on the way
// there or with an HTTP status. The HTTP stack's own texts, the status lines
// and the request's name go to the log, never to a dialog.
namespace Velmora::Platform {

// The text of a transport failure of `kind`; `code` is the HTTP stack's
// number for a failure of another kind (0: it has none).
std::string TransportFailureText(TransportFailure kind, int code);
// The text of an HTTP status of 400 or more.
std::string HttpStatusText(int status);
// The text of a request error: its transport failure, or else its status.
std::string HttpFailureText(const HttpResponse& response);

}  // namespace Velmora::Platform
