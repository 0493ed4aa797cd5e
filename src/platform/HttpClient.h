#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Velmora::Platform {

// One file part of a multipart form, sent as generic binary data.
struct MultipartFile {
  std::string fieldName;
  std::string fileName;
  std::string bytes;
};

// Reads a reply's body into what its completion needs (a JSON reply into
// its records). The client may run it on a worker thread, so it may use
// nothing but the body it is given; what it returns reaches the completion
// as HttpResponse::read, which the completion may take over. It may take the
// body over too (a reply kept as it came): the completion then finds it
// empty.
using BodyReader = std::function<std::shared_ptr<void>(std::string& body)>;

struct HttpRequest {
  std::string method = "GET";  // GET, POST, PATCH, DELETE
  std::string url;
  std::string body;            // UTF-8 JSON when not empty
  std::optional<MultipartFile> file;  // replaces the body with a multipart form
  std::map<std::string, std::string> headers;  // on top of the client's defaults
  // When set, the reply body is written to this absolute path instead of
  // being kept in memory (downloads of update packages and photos).
  std::string targetPath;
  // Writes method, address and status of the request to the log. Never bodies
  // or headers.
  bool logRequest = true;
  // Plain web requests (update packages, photos) go out without the
  // client-wide headers: those carry the session token, which must not reach
  // any other host.
  bool applyDefaultHeaders = true;
  // Run on the body of a reply below 400 that has one (never on a file
  // target), before the completion.
  BodyReader readBody;
};

// Why a request ended without an HTTP answer, as the HTTP client tells it.
enum class TransportFailure {
  None,               // an HTTP answer came, or a client that gives no kind
  ConnectionRefused,  // nobody listens at the server's address
  ConnectionClosed,   // the server closed the connection before the whole answer came
  HostNotFound,
  Timeout,            // no answer within the client's limits
  Tls,                // no secure connection could be set up
  FileNotWritten,     // the answer could not be kept in the target file
  Other,              // see HttpResponse::failureCode
};

struct HttpResponse {
  // 0 when no HTTP reply arrived (transport failure).
  int statusCode = 0;
  std::string protocol;      // "HTTP/1.1"
  std::string reasonPhrase;  // "Unauthorized"
  std::string body;          // empty for a file target
  // The reply's ETag header as sent (W/"..." for a weak tag); empty without one.
  std::string etag;
  // Transport failure (no connection, name resolution, timeout, interrupted
  // transfer): the client's text, for the log (it may be the HTTP stack's
  // English); empty otherwise.
  std::string transportError;
  // The kind of that failure, and the HTTP stack's own number for it (0
  // when it has none).
  TransportFailure failure = TransportFailure::None;
  int failureCode = 0;
  // What the request's readBody made of the body; null when it did not run.
  std::shared_ptr<void> read;

  bool IsTransportFailure() const { return !transportError.empty(); }
  // A reply with status 400 or more, or a transport failure.
  bool IsRequestError() const { return IsTransportFailure() || statusCode >= 400; }
  // No answer the server meant (a transport failure), or a status that says
  // the server could not take the request now (408, 429, 5xx): the same
  // request may go through later.
  bool IsTransportReason() const {
    return IsTransportFailure() || statusCode == 408 || statusCode == 429 || statusCode >= 500;
  }
  // A 2xx reply: what a download needs before its file counts.
  bool IsSuccess() const { return !IsTransportFailure() && statusCode >= 200 && statusCode < 300; }
  // The status line "HTTP/1.1 401 Unauthorized" of an HTTP reply.
  std::string StatusLine() const;
  // What the driver reads of a request error: the Spanish text of its
  // failure kind or its status (HttpFailureText.h).
  std::string ErrorText() const;
  // What the log keeps of it: the status line for an HTTP status, the
  // transport text otherwise.
  std::string LogText() const;
};

// A request in flight. Resumable tasks poll it once per frame.
class HttpTransfer {
 public:
  virtual ~HttpTransfer() = default;
  virtual bool IsDone() const = 0;
  // 0 to 1 while receiving; 1 when done.
  virtual float Progress() const = 0;
  // Valid once IsDone().
  virtual const HttpResponse& Response() const = 0;
  virtual void Abort() = 0;
};

using HttpCallback = std::function<void(const HttpResponse&)>;

// The device's HTTP client. Completions arrive later on the UI thread, never
// inside Send.
class HttpClient {
 public:
  virtual ~HttpClient() = default;

  // Client-wide header sent with every request; an empty value removes it.
  virtual void SetDefaultHeader(const std::string& name, const std::string& value) = 0;
  virtual std::string DefaultHeader(const std::string& name) const = 0;

  // Starts a request; `done` (may be empty) runs once when it ends.
  virtual std::shared_ptr<HttpTransfer> Send(const HttpRequest& request, HttpCallback done) = 0;
};

}  // namespace Velmora::Platform
