#include "api/IdempotencyKey.h"
#include "api/VelmoraApi.h"
#include "api/VelmoraApiFrame.h"
#include "core/Text.h"
#include "platform/HttpFailureText.h"

namespace Velmora {

namespace ApiFrame {

Models::Response ReadErrorResponse(std::string_view body) {
  auto reply = Read<Models::Response>(body);
  if (reply.kind != ReadReply<Models::Response>::Kind::Ok) return {};
  return reply.envelope;
}

std::string ReadingFailureForLog(const std::string& readingFailure) {
  const std::size_t quoted = readingFailure.find("; last read");
  return quoted == std::string::npos ? readingFailure : readingFailure.substr(0, quoted);
}

std::string EachFollowedBy(const std::vector<std::string>& texts, std::string_view each) {
  std::string out;
  for (const auto& text : texts) {
    out += text;
    out += each;
  }
  return out;
}

}  // namespace ApiFrame

namespace {

constexpr const char* kIdempotencyKeyHeader = "Idempotency-Key";

// The session resources carry the password and the tokens in their bodies.
bool IsSessionsPath(const std::string& path) { return path == "sessions" || path.rfind("sessions/", 0) == 0; }

}  // namespace

VelmoraApi::Refusal VelmoraApi::DataOperation(std::string name, bool repeated) {
  return Refusal{ErrorCodes::MALFORMED_REQUEST, false, std::move(name), repeated};
}

VelmoraApi::Attempt VelmoraApi::Attempt::First() { return Attempt{NewIdempotencyKey(), false}; }

VelmoraApi::Attempt VelmoraApi::_firstAttempt(const std::string& fingerprint) {
  if (!_failedChange.key.empty() && _failedChange.fingerprint == fingerprint) return Attempt{_failedChange.key, false};
  return Attempt::First();
}

void VelmoraApi::_changeEnded(const std::string& fingerprint, const std::string& key, bool wentThrough) {
  // Only the very next change can be the retry: once another one went
  // through, the same body later (the same load the next morning) is a new
  // change, which an old key would have the server answer as already done.
  if (wentThrough) {
    _failedChange = {};
    return;
  }
  _failedChange = {fingerprint, key};
}

ApiCallback VelmoraApi::_endingChange(const std::string& fingerprint, const Attempt& attempt, ApiCallback callback) {
  return [this, fingerprint, key = attempt.idempotencyKey, callback](ErrorCodes code, const std::string& text) {
    _changeEnded(fingerprint, key, code == ErrorCodes::NO_ERROR);
    _report(callback, code, text);
  };
}

SubmitCallback VelmoraApi::_endingChange(const std::string& fingerprint, const Attempt& attempt,
                                         SubmitCallback callback) {
  return [this, fingerprint, key = attempt.idempotencyKey, callback](ErrorCodes code, const std::string& text,
                                                                     const SubmitOutcome& outcome) {
    // A change the server took, with a step after it failed, went through.
    _changeEnded(fingerprint, key, code == ErrorCodes::NO_ERROR || outcome.operationAccepted);
    callback(code, text, outcome);
  };
}

void VelmoraApi::_send(std::string method, const std::string& path, std::optional<std::string> body,
                       std::string idempotencyKey, Platform::HttpCallback done, Platform::BodyReader readBody,
                       std::optional<Platform::MultipartFile> file, std::string ifNoneMatch) {
  Platform::HttpRequest request;
  request.method = std::move(method);
  request.readBody = std::move(readBody);
  request.url = _basePath + path;
  request.file = std::move(file);
  if (body) {
    request.body = std::move(*body);
    request.headers["Content-Type"] = "application/json";
  }
  if (!ifNoneMatch.empty()) request.headers["If-None-Match"] = std::move(ifNoneMatch);
  // A change may reach the server although its answer is lost (a timeout,
  // a connection that closes on the way back, which the HTTP stack sends
  // again by itself): the key lets the server answer a repeat instead of
  // carrying the change out twice.
  if (request.method != "GET") {
    request.headers[kIdempotencyKeyHeader] = idempotencyKey.empty() ? NewIdempotencyKey() : std::move(idempotencyKey);
  }
  request.logRequest = true;
  // Nothing reads the last request back; it need not keep a password or a
  // refresh token in memory for the rest of the run, nor a second copy of a
  // photo.
  _currentRequest = request;
  if (IsSessionsPath(path)) _currentRequest->body.clear();
  if (_currentRequest->file) _currentRequest->file->bytes.clear();

  std::weak_ptr<const bool> alive = _alive;
  _services.http.Send(request, [alive, done = std::move(done)](const Platform::HttpResponse& response) {
    if (alive.expired() || !done) return;
    done(response);
  });
}

void VelmoraApi::_logUnreadableReply(const std::string& request, const std::string& readingFailure) {
  _services.log.Error("Unreadable reply to " + request + ": " + ApiFrame::ReadingFailureForLog(readingFailure));
}

void VelmoraApi::_report(const ApiCallback& callback, ErrorCodes code, const std::string& text) {
  if (callback) callback(code, text);
}

void VelmoraApi::_requestFailed(const Refusal& refusal, const Failure& failure, const ApiCallback& callback,
                                const Repeat& repeat) {
  if (!failure.requestError) {
    _report(callback, ErrorCodes::ERROR_NOT_EXPECTED, failure.message);
    return;
  }
  const Models::Response errResponse = ApiFrame::ReadErrorResponse(failure.body);
  const std::string line = "Error " + std::to_string(errResponse.statusCode);
  if (refusal.logAsError) {
    _services.log.Error(line);
  } else {
    _services.log.Info(line);
  }
  const bool dataOperation = !refusal.dataOperation.empty();
  if (dataOperation && _checkSessionExpiredError(errResponse, refusal.dataOperation, callback, refusal.repeated,
                                                 repeat, failure.sessionGeneration)) {
    return;
  }
  // The server's reasons; without any, what became of the request (in
  // Spanish: no protocol text reaches the driver).
  std::string errors = ApiFrame::EachFollowedBy(errResponse.messages, "\n");
  if (errors.empty()) errors = failure.message;
  _report(callback, failure.transportReason ? ErrorCodes::NO_CONNECTION : refusal.code, errors);
}

bool VelmoraApi::_isTokenRejection(const Models::Response& errResponse) {
  if (errResponse.statusCode != 401 || errResponse.messages.empty()) return false;
  const std::string& first = errResponse.messages.front();
  return first == ApiTexts::kInvalidAccessToken || first == ApiTexts::kExpiredAccessToken;
}

bool VelmoraApi::_checkSessionExpiredError(const Models::Response& errResponse, const std::string& callingMethod,
                                           const ApiCallback& callback, bool repeated, const Repeat& repeat,
                                           int sessionGeneration) {
  if (!_isTokenRejection(errResponse)) return false;
  if (repeat && sessionGeneration != _sessionGeneration && _accessTokenUsable()) {
    // A refresh ended while this request was on its way with the old token:
    // it goes again with the new one, and no second refresh is needed.
    _services.log.Info("Token renewed meanwhile, repeating " + callingMethod);
    repeat();
    return true;
  }
  if (repeated) {
    // The repeat after a fresh token was rejected too: no second round.
    _report(callback, ErrorCodes::SESSION_EXPIRED, {});
    return true;
  }
  _checkAccessToken(callingMethod, callback, repeat);
  return true;
}

void VelmoraApi::_reportRefusedReply(const ApiCallback& callback, std::string_view prefix,
                                     const Models::Response& reply) {
  // The operation's name and the status are for the log; the driver reads
  // the server's reasons, or what the status means.
  _services.log.Error(std::string(prefix) + std::to_string(reply.statusCode) + " " + Text::Join(reply.messages, ", "));
  std::string reasons = ApiFrame::EachFollowedBy(reply.messages, "\n");
  if (reasons.empty()) reasons = Platform::HttpStatusText(reply.statusCode);
  _report(callback, ErrorCodes::ERROR_NOT_EXPECTED, reasons);
}

}  // namespace Velmora
