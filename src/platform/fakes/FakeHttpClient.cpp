/*
 * Holds requests in the order sent until a test answers them. Send merges the headers and queues
 * the request with its completion; an answer, whether given by index, to the oldest request or
 * from a route by Flush, ends in the first Respond, which handles the body, updates the transfer
 * and then runs the completion. Indexes stay valid because entries are marked answered and never
 * removed.
 */
#include "platform/fakes/FakeHttpClient.h"

#include "platform/fakes/FakeFiles.h"

namespace Velmora::Fakes {

std::string FakeHttpClient::Sent::Header(const std::string& name) const {
  auto it = headers.find(name);
  return it == headers.end() ? std::string() : it->second;
}

void FakeHttpClient::SetDefaultHeader(const std::string& name, const std::string& value) {
  // An empty value removes the header, so later requests do not carry it at all.
  if (value.empty()) {
    _defaults.erase(name);
  } else {
    _defaults[name] = value;
  }
}

std::string FakeHttpClient::DefaultHeader(const std::string& name) const {
  auto it = _defaults.find(name);
  return it == _defaults.end() ? std::string() : it->second;
}

std::shared_ptr<Platform::HttpTransfer> FakeHttpClient::Send(const Platform::HttpRequest& request,
                                                             Platform::HttpCallback done) {
  Sent sent;
  sent.request = request;
  if (request.applyDefaultHeaders) sent.headers = _defaults;
  // Applied after the defaults, so the request's own value wins where both name the same header.
  for (const auto& [name, value] : request.headers) sent.headers[name] = value;
  sent.transfer = std::make_shared<Transfer>();
  sent.done = std::move(done);
  _sent.push_back(std::move(sent));
  return _sent.back().transfer;
}

std::size_t FakeHttpClient::PendingCount() const {
  std::size_t count = 0;
  for (const auto& sent : _sent) count += sent.answered ? 0 : 1;
  return count;
}

std::size_t FakeHttpClient::OldestPending() const {
  for (std::size_t i = 0; i < _sent.size(); ++i) {
    if (!_sent[i].answered) return i;
  }
  return _sent.size();
}

void FakeHttpClient::Respond(std::size_t index, Platform::HttpResponse response) {
  Sent& sent = _sent.at(index);
  // A request completes once; a second answer is dropped without running anything.
  if (sent.answered) return;
  sent.answered = true;
  // As the real client: only a 2xx body lands in the target file.
  if (!sent.request.targetPath.empty() && !response.IsTransportFailure()) {
    if (files != nullptr && response.IsSuccess()) files->WriteAbsolute(sent.request.targetPath, response.body);
    // Cleared whatever the status, so an error body such as a 404's reaches neither the file nor
    // the completion.
    response.body.clear();
  }
  // The reader runs before the completion, which finds its result in response.read; an empty body
  // or a file target skips it.
  if (sent.request.readBody && sent.request.targetPath.empty() && !response.IsRequestError() &&
      !response.body.empty()) {
    response.read = sent.request.readBody(response.body);
  }
  // The transfer is brought up to date first, so a completion that looks at it sees it done, with
  // this response.
  sent.transfer->response = response;
  sent.transfer->done = true;
  auto done = sent.done;  // the completion may send more requests
  if (done) done(response);
}

void FakeHttpClient::Respond(std::size_t index, int status, std::string body, std::string reason) {
  Respond(index, Reply(status, std::move(body), std::move(reason)));
}

void FakeHttpClient::FailTransport(std::size_t index, std::string text) {
  Platform::HttpResponse response;
  // Only the text is set; failure and failureCode keep their defaults, unlike in the answer built
  // by TransportFailed.
  response.transportError = std::move(text);
  Respond(index, std::move(response));
}

void FakeHttpClient::FailTransport(std::size_t index, Platform::TransportFailure kind, int code) {
  Respond(index, TransportFailed(kind, code));
}

bool FakeHttpClient::RespondNext(int status, std::string body, std::string reason) {
  const std::size_t index = OldestPending();
  if (index == _sent.size()) return false;
  Respond(index, status, std::move(body), std::move(reason));
  return true;
}

void FakeHttpClient::SetProgress(std::size_t index, float progress) { _sent.at(index).transfer->progress = progress; }

void FakeHttpClient::Route(std::string method, std::string urlSuffix, Platform::HttpResponse response, int times) {
  _routes.push_back({std::move(method), std::move(urlSuffix), std::move(response), times});
}

void FakeHttpClient::Route(std::string method, std::string urlSuffix, int status, std::string body, int times) {
  Route(std::move(method), std::move(urlSuffix), Reply(status, std::move(body)), times);
}

int FakeHttpClient::Flush() {
  int answered = 0;
  bool progress = true;
  // Another pass follows each one that answered something, since a completion may have added a
  // route that fits a request already passed over.
  while (progress) {
    progress = false;
    // Goes by index and rereads the size, as Respond may append requests; those are reached in
    // this same pass.
    for (std::size_t i = 0; i < _sent.size(); ++i) {
      if (_sent[i].answered) continue;
      const auto& request = _sent[i].request;
      for (auto& route : _routes) {
        // Zero means used up; a negative count is never lowered and so never runs out.
        if (route.times == 0 || route.method != request.method) continue;
        const auto& url = request.url;
        // The length check comes first because the subtraction after it would wrap around for a
        // shorter address. With a 20-character address and an 8-character suffix, the comparison
        // starts at 12.
        if (url.size() < route.urlSuffix.size() ||
            url.compare(url.size() - route.urlSuffix.size(), route.urlSuffix.size(), route.urlSuffix) != 0) {
          continue;
        }
        // Counted before Respond, so a completion that calls Flush itself cannot use the same turn
        // again.
        if (route.times > 0) --route.times;
        Respond(i, route.response);
        ++answered;
        progress = true;
        break;
      }
    }
  }
  return answered;
}

Platform::HttpResponse FakeHttpClient::Reply(int status, std::string body, std::string reason) {
  Platform::HttpResponse response;
  response.statusCode = status;
  response.protocol = "HTTP/1.1";
  response.reasonPhrase = reason.empty() ? ReasonOf(status) : std::move(reason);
  response.body = std::move(body);
  return response;
}

Platform::HttpResponse FakeHttpClient::TransportFailed(Platform::TransportFailure kind, int code) {
  using Platform::TransportFailure;
  Platform::HttpResponse response;
  response.failure = kind;
  response.failureCode = code;
  switch (kind) {
    case TransportFailure::ConnectionRefused: response.transportError = "Connection refused"; break;
    case TransportFailure::ConnectionClosed: response.transportError = "Connection closed"; break;
    case TransportFailure::HostNotFound: response.transportError = "Host prod.test not found"; break;
    case TransportFailure::Timeout: response.transportError = "Socket operation timed out"; break;
    case TransportFailure::Tls: response.transportError = "SSL handshake failed"; break;
    case TransportFailure::FileNotWritten: response.transportError = "No space left on device"; break;
    // None shares the fallback text, so asking for it still gives a non-empty transportError.
    case TransportFailure::None:
    case TransportFailure::Other: response.transportError = "Unknown error"; break;
  }
  return response;
}

std::string FakeHttpClient::ReasonOf(int status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

}  // namespace Velmora::Fakes
