/*
 * Turns handlers into routes of the HTTP server and wraps them on the way. Api and Raw routes go
 * through Guarded, which first asks Inject for a programmed fault, then runs the handler under the
 * data mutex and turns a standard exception into a 500 reply. Control routes skip both the faults
 * and the mutex. The closures of Api and Raw hold `this`, so the RouteTable must live as long as
 * the server can call them.
 */
#include "RouteTable.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>

#include "ConnectionDropper.h"

namespace VelmoraDev {

void RouteTable::Send(httplib::Response& res, const Reply& reply) {
  res.status = reply.status;
  res.set_content(reply.Body(), "application/json; charset=utf-8");
  if (reply.replayed) res.set_header(kReplayedHeader, "true");
}

// An unknown method throws while the routes are being set up, not when a request comes in.
void RouteTable::Register(const std::string& method, const std::string& pattern, httplib::Server::Handler handler) {
  if (method == "GET") {
    _server.Get(pattern, std::move(handler));
  } else if (method == "POST") {
    _server.Post(pattern, std::move(handler));
  } else if (method == "PATCH") {
    _server.Patch(pattern, std::move(handler));
  } else if (method == "PUT") {
    _server.Put(pattern, std::move(handler));
  } else if (method == "DELETE") {
    _server.Delete(pattern, std::move(handler));
  } else {
    throw std::logic_error("unsupported method " + method);
  }
}

bool RouteTable::Inject(const httplib::Request& req, httplib::Response& res, bool& drop) {
  if (!_faults) return false;
  const auto action = _faults->Take(req.method, req.path);
  if (!action) return false;
  // Sleeps before Guarded takes the data mutex, so a delayed request does not hold up the others.
  if (action->delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(action->delayMs));
  drop = action->drop;
  // A drop wins over a status: the route still has to run, and Guarded cuts the connection
  // afterwards. With status 0 and no drop, the fault is at most a delay.
  if (action->status == 0 || action->drop) return false;
  res.status = action->status;
  res.set_header(kVerbatimHeader, "1");
  if (action->body) {
    // Parsed without exceptions, just to choose the content type; the body goes out as programmed
    // either way.
    const bool json = !nlohmann::json::parse(*action->body, nullptr, false).is_discarded();
    res.set_content(*action->body, json ? "application/json; charset=utf-8" : "text/plain; charset=utf-8");
  } else {
    const Reply reply = Reply::Make(action->status, action->status < 400, {"Fallo simulado"});
    res.set_content(reply.Body(), "application/json; charset=utf-8");
  }
  return true;
}

void RouteTable::Guarded(const httplib::Request& req, httplib::Response& res, const RawHandler& handler) {
  bool drop = false;
  if (Inject(req, res, drop)) return;
  try {
    // Covers the handler alone: it is released before an error is logged and before the connection
    // is dropped.
    std::scoped_lock lock(_data);
    handler(req, res);
  } catch (const std::exception& e) {
    fmt::print(stderr, "internal error on {} {}: {}\n", req.method, req.path, e.what());
    Send(res, Reply::Error(500, "Error interno del servidor"));
  }
  // The work is committed; the answer is lost on the way.
  if (drop && !ConnectionDropper::Drop(req.remote_addr, req.remote_port)) {
    fmt::print(stderr, "fault: no connection to drop for {} {}\n", req.method, req.path);
  }
}

void RouteTable::Api(const std::string& method, const std::string& pattern, ApiHandler handler) {
  Register(method, "/api/v1/" + pattern,
           [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
             Guarded(req, res, [&](const httplib::Request& r, httplib::Response& out) { Send(out, handler(r)); });
           });
}

void RouteTable::Raw(const std::string& method, const std::string& pattern, RawHandler handler) {
  Register(method, pattern, [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
    Guarded(req, res, handler);
  });
}

void RouteTable::Control(const std::string& method, const std::string& pattern, ApiHandler handler) {
  // Needs no `this`, as Send is static. It catches exceptions itself because Guarded is not
  // involved.
  Register(method, pattern, [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
    try {
      Send(res, handler(req));
    } catch (const std::exception& e) {
      fmt::print(stderr, "internal error on {} {}: {}\n", req.method, req.path, e.what());
      Send(res, Reply::Error(500, "Error interno del servidor"));
    }
  });
}

}  // namespace VelmoraDev
