#pragma once

#include <functional>
#include <mutex>
#include <string>

#include <httplib.h>

#include "FaultInjector.h"
#include "Reply.h"

namespace VelmoraDev {

// Registers the handlers on the HTTP server. Every data route first passes
// the programmed faults, then runs alone on the data (one SQLite connection),
// and never lets an exception out: a failure answers 500 with the envelope.
class RouteTable {
 public:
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

  static void Send(httplib::Response& res, const Reply& reply);
  // Set on the answer of a repeated keyed request.
  static constexpr const char* kReplayedHeader = "Idempotent-Replayed";
  // Marks a reply whose body must stay as it is, even empty.
  static constexpr const char* kVerbatimHeader = "X-Velmora-Fault";

 private:
  void Register(const std::string& method, const std::string& pattern, httplib::Server::Handler handler);
  // True when a programmed fault answered the request; `drop` tells to
  // close the connection once the route has run.
  bool Inject(const httplib::Request& req, httplib::Response& res, bool& drop);
  void Guarded(const httplib::Request& req, httplib::Response& res, const RawHandler& handler);

  httplib::Server& _server;
  std::mutex& _data;
  FaultInjector* _faults;
};

}  // namespace VelmoraDev
