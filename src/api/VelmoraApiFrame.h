#pragma once

// The request frame's templates, for the client's own source files only.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "api/ApiTexts.h"
#include "api/VelmoraApi.h"
#include "core/Text.h"
#include "model/Json.h"
#include "model/StreamingReader.h"

namespace Velmora::ApiFrame {

// What an answered reply's body reads as.
template <class Envelope>
struct ReadReply {
  enum class Kind { Empty, Unreadable, Ok };
  Kind kind = Kind::Empty;
  Envelope envelope{};
  bool hasData = false;  // a `data` member that is present and not null
  std::string error;     // the reading failure of an unreadable body
  std::string raw;       // the body itself, for a reply that is kept on the phone
};

template <class Envelope>
ReadReply<Envelope> Read(std::string_view body) {
  ReadReply<Envelope> reply;
  if (Text::IsBlank(body)) return reply;
  // The fast reader takes what it is sure of; the document reader reads the
  // rest and names what is wrong with it.
  if (Models::StreamingReader::Read(body, reply.envelope, reply.hasData)) {
    reply.kind = ReadReply<Envelope>::Kind::Ok;
    return reply;
  }
  auto json = Models::ParseJsonText(body, reply.error);
  if (!json) {
    reply.kind = ReadReply<Envelope>::Kind::Unreadable;
    return reply;
  }
  if (json->is_null()) return reply;
  if (auto error = Models::FromJson(*json, reply.envelope)) {
    reply.kind = ReadReply<Envelope>::Kind::Unreadable;
    reply.error = *error;
    return reply;
  }
  reply.kind = ReadReply<Envelope>::Kind::Ok;
  auto data = json->find("data");
  reply.hasData = data != json->end() && !data->is_null();
  return reply;
}

// The reader of a reply body, for the HTTP client (which may run it on a
// worker thread) and for the replies kept on the phone alike. With
// `keepBody`, a body that reads is taken over as it is, into `raw`: kept on
// the phone, it is never copied.
template <class Envelope>
Platform::BodyReader ReaderOf(bool keepBody) {
  return [keepBody](std::string& text) -> std::shared_ptr<void> {
    auto reply = std::make_shared<ReadReply<Envelope>>(Read<Envelope>(text));
    if (keepBody && reply->kind == ReadReply<Envelope>::Kind::Ok) reply->raw = std::move(text);
    return reply;
  };
}

// The body of an error reply as an envelope; empty or unreadable bodies give
// statusCode 0, success false and no messages.
Models::Response ReadErrorResponse(std::string_view body);

// A reading failure as the log may show it: the reader quotes the last
// bytes it read, which may be part of a token.
std::string ReadingFailureForLog(const std::string& readingFailure);

// Every text followed by `each`.
std::string EachFollowedBy(const std::vector<std::string>& texts, std::string_view each);

}  // namespace Velmora::ApiFrame

namespace Velmora {

// Sends a request and hands an answered reply (status below 400) read as
// `Envelope` to onReply(envelope, hasData), or to onReply(envelope, hasData,
// kept) for a reply whose body is kept on the phone. Everything else reaches
// onFailure: request errors, unreadable bodies (as request errors without a
// body) and empty bodies (as a failure while the reply is handled).
template <class Envelope, class OnReply, class OnFailure>
void VelmoraApi::_exchange(std::string method, const std::string& path, std::optional<std::string> body,
                           OnReply onReply, OnFailure onFailure, std::string idempotencyKey,
                           std::optional<Platform::MultipartFile> file, bool conditional) {
  const int generation = _sessionGeneration;
  std::string request = method + " " + path;
  constexpr bool kKeepsBody = std::is_invocable_v<OnReply&, Envelope&, bool, KeptBody&&>;
  // A reply the phone keeps is asked for only if it changed since.
  std::string keptTag;
  if constexpr (kKeepsBody) {
    const auto kept = _keptTags.find(path);
    if (conditional && kept != _keptTags.end()) keptTag = kept->second;
  }
  // The body is read where the HTTP client likes (a big list off the UI
  // thread); everything that follows runs in the completion.
  Platform::BodyReader readBody = ApiFrame::ReaderOf<Envelope>(kKeepsBody);
  _send(
      std::move(method), path, std::move(body), std::move(idempotencyKey),
      [this, generation, path, keptTag, request = std::move(request), onReply = std::move(onReply),
       onFailure = std::move(onFailure)](const Platform::HttpResponse& response) {
        if constexpr (kKeepsBody) {
          if (response.statusCode == 304 && !keptTag.empty()) {
            _takeKeptReply<Envelope>(path, keptTag, onReply, onFailure);
            return;
          }
        }
        if (response.IsRequestError()) {
          Failure failure{true, response.ErrorText(), response.body, generation};
          failure.statusCode = response.statusCode;
          failure.transportReason = response.IsTransportReason();
          onFailure(failure);
          return;
        }
        ApiFrame::ReadReply<Envelope> reply = response.read != nullptr
                                                  ? std::move(*static_cast<ApiFrame::ReadReply<Envelope>*>(response.read.get()))
                                                  : ApiFrame::Read<Envelope>(response.body);
        using Kind = typename ApiFrame::ReadReply<Envelope>::Kind;
        switch (reply.kind) {
          case Kind::Empty: onFailure(Failure{false, std::string(ApiTexts::kEmptyReply), {}, generation}); return;
          case Kind::Unreadable:
            _logUnreadableReply(request, reply.error);
            onFailure(Failure{true, std::string(ApiTexts::kUnreadableReply), {}, generation, true});
            return;
          case Kind::Ok:
            if constexpr (kKeepsBody) {
              KeptBody kept{response.read != nullptr ? std::move(reply.raw) : response.body, response.etag};
              onReply(reply.envelope, reply.hasData, std::move(kept));
            } else {
              onReply(reply.envelope, reply.hasData);
            }
            return;
        }
      },
      std::move(readBody), std::move(file), keptTag);
}

template <class Envelope, class OnReply, class OnFailure>
void VelmoraApi::_takeKeptReply(const std::string& path, const std::string& etag, OnReply onReply,
                                OnFailure onFailure) {
  std::weak_ptr<const bool> alive = _alive;
  // The same reader as a 200's, on the store's worker.
  _services.snapshots.Read(
      _snapshotKey(), {{path, ApiFrame::ReaderOf<Envelope>(false)}},
      [this, alive, path, etag, onReply = std::move(onReply),
       onFailure = std::move(onFailure)](std::optional<Platform::SnapshotRead> snapshot) mutable {
        if (alive.expired()) return;
        ApiFrame::ReadReply<Envelope>* reply = nullptr;
        if (snapshot && snapshot->etags[path] == etag) {
          const auto read = snapshot->read.find(path);
          if (read != snapshot->read.end() && read->second != nullptr) {
            reply = static_cast<ApiFrame::ReadReply<Envelope>*>(read->second.get());
            if (reply->kind != ApiFrame::ReadReply<Envelope>::Kind::Ok) reply = nullptr;
          }
        }
        if (reply == nullptr) {
          _services.log.Warning("The reply kept of " + path + " cannot be used: fetching it again");
          _exchange<Envelope>("GET", path, std::nullopt, std::move(onReply), std::move(onFailure), {}, std::nullopt,
                              false);
          return;
        }
        onReply(reply->envelope, reply->hasData, KeptBody{{}, etag, true});
      });
}

// The same for the requests whose reply body is not read.
template <class OnSuccess, class OnFailure>
void VelmoraApi::_exchangeWithoutReply(std::string method, const std::string& path, OnSuccess onSuccess,
                                       OnFailure onFailure, std::string idempotencyKey) {
  const int generation = _sessionGeneration;
  _send(std::move(method), path, std::nullopt, std::move(idempotencyKey),
        [generation, onSuccess = std::move(onSuccess),
         onFailure = std::move(onFailure)](const Platform::HttpResponse& response) {
          if (response.IsRequestError()) {
            Failure failure{true, response.ErrorText(), response.body, generation};
            failure.statusCode = response.statusCode;
            failure.transportReason = response.IsTransportReason();
            onFailure(failure);
            return;
          }
          onSuccess();
        });
}

}  // namespace Velmora
