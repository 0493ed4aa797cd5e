/*
 * Binds handlers to method and path patterns on the HTTP server and wraps them in shared steps.
 * Api and Raw go through Register and Guarded, which asks Inject for a programmed fault, runs the
 * handler under the data mutex and then applies what the fault left to do; Control takes neither
 * step. For methods other than GET, Register puts ReadBody in front of the handler. _patterns
 * grows during registration and is read by MethodsFor without a lock, so routes have to be added
 * before requests are served.
 */
#include "RouteTable.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>

#include "ConnectionDropper.h"

namespace VelmoraDev {

// Headers are set before the 304 exit, so a "not modified" answer still carries its ETag.
void RouteTable::Send(httplib::Response& res, const Reply& reply) {
  res.status = reply.status;
  if (!reply.etag.empty()) res.set_header("ETag", reply.etag);
  if (reply.replayed) res.set_header(kReplayedHeader, "true");
  if (reply.status == 304) return;  // never a body
  res.set_content(reply.Body(), kJsonType);
}

void RouteTable::SendAsIs(httplib::Response& res, std::string body, const std::string& contentType) {
  if (body.empty()) {
    res.set_content("", contentType);
    return;
  }
  // The library compresses bodies, never what a provider of known length
  // writes.
  const std::size_t length = body.size();
  // The length was taken in its own statement because this move empties body, and C++ does not fix
  // the order in which arguments are evaluated.
  res.set_content_provider(length, contentType, ProviderOf(std::move(body)));
}

httplib::ContentProvider RouteTable::ProviderOf(std::string body) {
  // Copies of the returned callable share this one buffer, which lives until the last copy is
  // gone, well after this function has returned.
  auto bytes = std::make_shared<const std::string>(std::move(body));
  return [bytes](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
    return sink.write(bytes->data() + offset, length);
  };
}

bool RouteTable::AddedByTheServer(const std::string& name) {
  return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

std::string RouteTable::HeaderList(const httplib::Request& req, const std::string& name) {
  std::string list;
  const std::size_t count = req.get_header_value_count(name);
  // Two headers with the values "a" and "b" give "a,b"; an absent header gives an empty string.
  for (std::size_t i = 0; i < count; ++i) list += (i ? "," : "") + req.get_header_value(name, i);
  return list;
}

std::set<std::string> RouteTable::MethodsFor(const std::string& path) const {
  std::set<std::string> methods;
  for (const auto& [method, pattern] : _patterns) {
    if (std::regex_match(path, pattern)) methods.insert(method);
  }
  return methods;
}

bool RouteTable::ReadBody(httplib::Request& req, const httplib::ContentReader& reader, httplib::Response& res) {
  // Past the limit the rest of a chunked body is read and dropped, so the
  // connection stays in step for its next request; a sender that goes on
  // far beyond it is cut off.
  std::size_t total = 0;
  // Counts the piece first, then tells whether it still fits: after 19 MB, a 2 MB piece brings the
  // total to 21 MB and is not stored.
  auto keep = [&](std::size_t size) { return (total += size) <= kMaxBody; };
  auto goOn = [&] { return total <= 2 * kMaxBody; };
  bool read = false;
  if (req.is_multipart_form_data()) {
    httplib::MultipartFormDataMap::iterator file = req.files.end();
    read = reader(
        [&](const httplib::MultipartFormData& header) {
          // The iterator remembers the part now being read, so the data callback below appends to
          // it even when two parts share a name.
          file = req.files.emplace(header.name, header);
          return true;
        },
        [&](const char* data, std::size_t size) {
          // keep() stands first so that the bytes count towards the limit even when there is no
          // part to hold them.
          if (keep(size) && file != req.files.end()) file->second.content.append(data, size);
          return goOn();
        });
  } else {
    read = reader([&](const char* data, std::size_t size) {
      if (keep(size)) req.body.append(data, size);
      return goOn();
    });
  }
  // A declared length over the limit was refused (413) before any byte.
  if (total > kMaxBody || res.status == 413) {
    // Tested before the read result, because a sender cut off past twice the limit also makes the
    // reader fail and should get 413, not 400.
    Send(res, Reply::Error(413, "La petición supera el tamaño máximo permitido (20 MB)"));
    return false;
  }
  if (read) return true;
  Send(res, Reply::Error(400, "No se pudo leer el cuerpo de la petición"));
  // Part of the body may still be unread, and its bytes would be taken for the start of the next
  // request on this connection.
  res.set_header("Connection", "close");
  return false;
}

void RouteTable::Register(const std::string& method, const std::string& pattern, httplib::Server::Handler handler) {
  _patterns.emplace_back(method, std::regex(pattern));
  if (method == "GET") {
    _server.Get(pattern, std::move(handler));
    return;
  }
  auto withBody = [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res,
                                                 const httplib::ContentReader& reader) {
    // The server hands out a const request, so the body is read into a copy, and the handler sees
    // that copy. When ReadBody fails it has already answered, and the handler is skipped.
    httplib::Request full = req;
    if (ReadBody(full, reader, res)) handler(full, res);
  };
  if (method == "POST") {
    _server.Post(pattern, std::move(withBody));
  } else if (method == "PATCH") {
    _server.Patch(pattern, std::move(withBody));
  } else if (method == "PUT") {
    _server.Put(pattern, std::move(withBody));
  } else if (method == "DELETE") {
    _server.Delete(pattern, std::move(withBody));
  } else {
    throw std::logic_error("unsupported method " + method);
  }
}

bool RouteTable::Inject(const httplib::Request& req, httplib::Response& res, FaultAction& after) {
  if (!_faults) return false;
  const auto action = _faults->Take(req.method, req.path);
  if (!action) return false;
  // Sleeps before Guarded takes the data lock, so a delayed request does not hold up the others.
  if (action->delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(action->delayMs));
  after = *action;
  // False lets the route run. A fault with delayAfterMs 500 therefore does the real work first,
  // and Guarded holds the answer afterwards.
  if (action->status == 0 || action->drop || action->delayAfterMs > 0) return false;
  res.status = action->status;
  res.set_header(kVerbatimHeader, "1");
  // Exactly as programmed: never compressed.
  if (action->body) {
    // With exceptions turned off, a failed parse yields a discarded value: {"a":1} goes out as
    // JSON, while a bare word such as oops goes out as plain text.
    const bool json = !nlohmann::json::parse(*action->body, nullptr, false).is_discarded();
    SendAsIs(res, *action->body, json ? kJsonType : "text/plain; charset=utf-8");
  } else {
    const Reply reply = Reply::Make(action->status, action->status < 400, {"Fallo simulado"});
    SendAsIs(res, reply.Body(), kJsonType);
  }
  return true;
}

void RouteTable::Guarded(const httplib::Request& req, httplib::Response& res, const RawHandler& handler) {
  FaultAction after;
  if (Inject(req, res, after)) return;
  try {
    // The lock ends with the try block, also when the handler throws, so the 500 reply and the
    // wait below run without it.
    std::scoped_lock lock(_data);
    handler(req, res);
  } catch (const std::exception& e) {
    fmt::print(stderr, "internal error on {} {}: {}\n", req.method, req.path, e.what());
    Send(res, Reply::Error(500, "Error interno del servidor"));
  }
  // The work is committed; the answer is lost on the way.
  if (after.drop && !ConnectionDropper::Drop(req.remote_addr, req.remote_port)) {
    fmt::print(stderr, "fault: no connection to drop for {} {}\n", req.method, req.path);
  }
  // The work is committed; the answer waits (the data lock is free again).
  if (after.delayAfterMs > 0) {
    fmt::print(stderr, "fault: holding the answer to {} {} for {} ms\n", req.method, req.path, after.delayAfterMs);
    std::fflush(stderr);
    std::this_thread::sleep_for(std::chrono::milliseconds(after.delayAfterMs));
  }
}

void RouteTable::Api(const std::string& method, const std::string& pattern, ApiHandler handler) {
  Register(method, "/api/v1/" + pattern,
           [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
             // The reply is built and sent inside the guarded call, so an exception from either
             // step ends as the 500 answer.
             Guarded(req, res, [&](const httplib::Request& r, httplib::Response& out) { Send(out, handler(r)); });
           });
}

void RouteTable::Raw(const std::string& method, const std::string& pattern, RawHandler handler) {
  Register(method, pattern, [this, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
    Guarded(req, res, handler);
  });
}

void RouteTable::Control(const std::string& method, const std::string& pattern, ApiHandler handler) {
  // Runs beside the data routes without their mutex, so state that a control handler shares with
  // them needs its own synchronisation.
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
