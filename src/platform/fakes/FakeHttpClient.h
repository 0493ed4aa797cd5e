#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpClient.h"

namespace Velmora::Fakes {

class FakeFiles;

// Records every request and lets the test answer it later, by index, in
// order, or from routes. Answers run the completion at the moment the test
// answers, never inside Send.
class FakeHttpClient final : public Platform::HttpClient {
 public:
  class Transfer;

  struct Sent {
    Platform::HttpRequest request;
    // Default headers merged with the request's own, as they were at Send.
    std::map<std::string, std::string> headers;
    std::shared_ptr<Transfer> transfer;
    Platform::HttpCallback done;
    bool answered = false;

    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const { return headers.count(name) != 0; }
  };

  void SetDefaultHeader(const std::string& name, const std::string& value) override;
  std::string DefaultHeader(const std::string& name) const override;
  std::shared_ptr<Platform::HttpTransfer> Send(const Platform::HttpRequest& request,
                                               Platform::HttpCallback done) override;

  std::size_t SentCount() const { return _sent.size(); }
  const Sent& SentAt(std::size_t index) const { return _sent.at(index); }
  const Sent& Last() const { return _sent.back(); }
  std::size_t PendingCount() const;
  // Index of the oldest unanswered request; SentCount() when there is none.
  std::size_t OldestPending() const;

  // Completes a request. A file target receives a 2xx body when `files` is
  // set.
  void Respond(std::size_t index, Platform::HttpResponse response);
  void Respond(std::size_t index, int status, std::string body, std::string reason = {});
  void FailTransport(std::size_t index, std::string text);
  // A transport failure of `kind`, with the English text an HTTP stack
  // gives it ("Connection refused").
  void FailTransport(std::size_t index, Platform::TransportFailure kind, int code = 0);
  // Answers the oldest pending request; false when none is pending.
  bool RespondNext(int status, std::string body, std::string reason = {});
  void SetProgress(std::size_t index, float progress);

  // A canned answer for requests whose method matches and whose address ends
  // with `urlSuffix`; `times` < 0 answers without limit.
  void Route(std::string method, std::string urlSuffix, Platform::HttpResponse response, int times = -1);
  void Route(std::string method, std::string urlSuffix, int status, std::string body, int times = -1);
  void ClearRoutes() { _routes.clear(); }
  // Answers pending requests from the routes until none matches, including
  // those sent by the completions it runs. Returns how many it answered.
  int Flush();

  static Platform::HttpResponse Reply(int status, std::string body, std::string reason = {});
  static Platform::HttpResponse TransportFailed(Platform::TransportFailure kind, int code = 0);
  static std::string ReasonOf(int status);

  FakeFiles* files = nullptr;

 private:
  struct RouteEntry {
    std::string method;
    std::string urlSuffix;
    Platform::HttpResponse response;
    int times;
  };

  std::map<std::string, std::string> _defaults;
  std::deque<Sent> _sent;
  std::vector<RouteEntry> _routes;
};

class FakeHttpClient::Transfer final : public Platform::HttpTransfer {
 public:
  bool IsDone() const override { return done; }
  float Progress() const override { return done ? 1.0f : progress; }
  const Platform::HttpResponse& Response() const override { return response; }
  void Abort() override { aborted = true; }

  bool done = false;
  bool aborted = false;
  float progress = 0;
  Platform::HttpResponse response;
};

}  // namespace Velmora::Fakes
