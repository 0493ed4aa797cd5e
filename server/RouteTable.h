#pragma once

#include <functional>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <httplib.h>

#include "FaultInjector.h"
#include "Reply.h"

namespace VelmoraDev {

// Registers the handlers on the HTTP server. Every data route first passes
// the programmed faults, then runs alone on the data (one SQLite connection),
// and never lets an exception out: a failure answers 500 with the envelope.
// Bodies are read by the table itself, so none grows past kMaxBody, chunked
// or not.
class RouteTable {
 public:
  static constexpr std::size_t kMaxBody = 20u * 1024 * 1024;

  using ApiHandler = std::function<Reply(const httplib::Request&)>;
  using RawHandler = std::function<void(const httplib::Request&, httplib::Response&)>;

  // `faults` null: no fault is ever injected.
  RouteTable(httplib::Server& server, std::mutex& data, FaultInjector* faults)
      : _server(server), _data(data), _faults(faults) {}

  // A resource under /api/v1/ (`pattern` is the regular expression after it).
  void Api(const std::string& method, const std::string& pattern, ApiHandler handler);
  // Any other path of the server (`pattern` from its first "/").
  void Raw(const std::string& method, const std::string& pattern, RawHandler handler);
  // The fault endpoints themselves: no faults, no data lock.
  void Control(const std::string& method, const std::string& pattern, ApiHandler handler);

  // The methods of the routes whose pattern matches `path`; empty for a
  // path no route serves.
  std::set<std::string> MethodsFor(const std::string& path) const;

  static void Send(httplib::Response& res, const Reply& reply);
  // A body sent byte for byte: the HTTP library compresses some types by
  // itself, never a body given this way.
  static void SendAsIs(httplib::Response& res, std::string body, const std::string& contentType);
  // Writes `body` for a provider of its length.
  static httplib::ContentProvider ProviderOf(std::string body);
  // The request headers the HTTP layer adds itself (the peer's and our
  // address), which never came over the wire.
  static bool AddedByTheServer(const std::string& headerName);
  // Every value of a header, joined with commas into one list.
  static std::string HeaderList(const httplib::Request& req, const std::string& name);
  static constexpr const char* kJsonType = "application/json; charset=utf-8";
  // Set on the answer of a repeated keyed request.
  static constexpr const char* kReplayedHeader = "Idempotent-Replayed";
  // Marks a reply whose body must stay as it is, even empty.
  static constexpr const char* kVerbatimHeader = "X-Velmora-Fault";

 private:
  void Register(const std::string& method, const std::string& pattern, httplib::Server::Handler handler);
  // Reads the body into `req` (the files of a multipart form into its
  // files); false once it answered 413 or 400 in `res`.
  static bool ReadBody(httplib::Request& req, const httplib::ContentReader& reader, httplib::Response& res);
  // True when a programmed fault answered the request; otherwise `after`
  // tells what to do once the route has run (drop the connection, hold the
  // answer).
  bool Inject(const httplib::Request& req, httplib::Response& res, FaultAction& after);
  void Guarded(const httplib::Request& req, httplib::Response& res, const RawHandler& handler);

  httplib::Server& _server;
  std::mutex& _data;
  FaultInjector* _faults;
  std::vector<std::pair<std::string, std::regex>> _patterns;
};

}  // namespace VelmoraDev
