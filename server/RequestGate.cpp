#include "RequestGate.h"

#include <strings.h>

#include <string_view>

namespace VelmoraDev {

namespace {

// Control characters other than a tab: a NUL would end the text that a
// route reads, so "<token>\0junk" would pass for the token.
bool HasControl(std::string_view text) {
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if ((u < 0x20 && u != '\t') || u == 0x7f) return true;
  }
  return false;
}

bool ExpectsBody(const std::string& method) { return method == "POST" || method == "PUT" || method == "PATCH"; }

}  // namespace

httplib::Server::HandlerResponse RequestGate::Check(const httplib::Request& req, httplib::Response& res) const {
  using Result = httplib::Server::HandlerResponse;
  std::size_t count = 0;
  for (const auto& [name, value] : req.headers) {
    if (RouteTable::AddedByTheServer(name)) continue;
    ++count;
    if (HasControl(name) || HasControl(value)) {
      RouteTable::Send(res, Reply::Error(400, "Cabecera no válida: contiene caracteres de control"));
      return Result::Handled;
    }
  }
  if (count > kMaxHeaders) {
    RouteTable::Send(res, Reply::Error(431, "La petición tiene demasiadas cabeceras"));
    return Result::Handled;
  }

  const auto allowed = _routes.MethodsFor(req.path);
  if (!allowed.empty() && !allowed.count(req.method) && !(req.method == "HEAD" && allowed.count("GET"))) {
    std::string allow;
    for (const auto& method : allowed) {
      allow += (allow.empty() ? "" : ", ") + method;
      if (method == "GET") allow += ", HEAD";
    }
    res.set_header("Allow", allow);
    RouteTable::Send(res, Reply::Error(405, "Método no permitido en esta dirección (admite " + allow + ")"));
    return Result::Handled;
  }

  // Without a length the HTTP layer would read a body until the connection
  // closes; a request without one has none, so its next bytes are the next
  // request and the connection goes on.
  // Chunked exactly as the HTTP layer tells it.
  const bool chunked = strcasecmp(req.get_header_value("Transfer-Encoding").c_str(), "chunked") == 0;
  if (ExpectsBody(req.method) && !req.has_header("Content-Length") && !chunked) {
    RouteTable::Send(res, Reply::Error(411, "Falta la longitud del cuerpo (Content-Length)"));
    return Result::Handled;
  }
  return Result::Unhandled;
}

}  // namespace VelmoraDev
