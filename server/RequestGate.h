#pragma once

#include <httplib.h>

#include "RouteTable.h"

namespace VelmoraDev {

// What every request must pass before a route runs (the HTTP layer's
// pre-routing step): headers without control characters and not too many,
// a method the path knows, and a declared length for a body.
class RequestGate {
 public:
  static constexpr std::size_t kMaxHeaders = 100;

  explicit RequestGate(const RouteTable& routes) : _routes(routes) {}

  // Handled: the request was answered here and no route runs.
  httplib::Server::HandlerResponse Check(const httplib::Request& req, httplib::Response& res) const;

 private:
  const RouteTable& _routes;
};

}  // namespace VelmoraDev
