#include "DevServer.h"

#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>

#include "BigSeed.h"
#include "DemoSeed.h"
#include "ServerTime.h"

namespace VelmoraDev {

namespace {

// Enough workers that a few dozen connections that never finish their
// request leave room for the real ones. The HTTP layer has one read timeout
// for headers and bodies alike; shorter than 5 s it cut the bodies of
// clients that paused on a busy machine, so it stays at that.
constexpr std::size_t kWorkers = 64;
constexpr int kReadTimeoutSeconds = 5;

std::filesystem::path FilesFolder(const ServerOptions& o) {
  return o.InMemory() ? std::filesystem::path() : std::filesystem::path(o.dataDir) / "attachments";
}

std::string DatabaseFile(const ServerOptions& o) {
  if (o.InMemory()) return {};
  std::filesystem::create_directories(o.dataDir);
  return (std::filesystem::path(o.dataDir) / "velmora-devserver.sqlite").string();
}

// The reason of an error the HTTP layer answers on its own.
std::string Reason(int status) {
  switch (status) {
    case 400: return "Petición incorrecta";
    case 404: return "Recurso no encontrado";
    case 405: return "Método no permitido";
    case 411: return "Falta la longitud del cuerpo (Content-Length)";
    case 413: return "La petición supera el tamaño máximo permitido (20 MB)";
    case 414: return "La dirección es demasiado larga";
    case 416: return "Rango no válido";
    default: return status >= 500 ? "Error interno del servidor" : "Petición rechazada";
  }
}

std::string HostForUrl(const std::string& host) {
  if (host.empty() || host == "0.0.0.0") return "127.0.0.1";
  if (host == "::") return "[::1]";
  if (host.find(':') != std::string::npos) return "[" + host + "]";
  return host;
}

}  // namespace

DevServer::DevServer(const ServerOptions& options)
    : _options(options),
      _files(FilesFolder(options)),
      _db(DatabaseFile(options)),
      _users(_db.Sql()),
      _sessionStore(_db.Sql()),
      _sites(_db.Sql()),
      _vehicleStore(_db.Sql()),
      _activityStore(_db.Sql()),
      _messageStore(_db.Sql()),
      _attachments(_db.Sql()),
      _keys(_db.Sql()),
      _sessions(_users, _sessionStore, _keys, options.accessTtl, options.refreshTtl),
      _vehicles(_vehicleStore, _sites, _users),
      _messages(_messageStore, _activityStore, _users),
      _activities(_db.Sql(), _activityStore, _vehicleStore, _attachments, _files, _messages),
      _application(options.appVersion, options.maintenance),
      _compression(options.compression) {
  if (options.throttleKbps > 0) _throttle.emplace(options.throttleKbps);
  if ((options.seed == "demo" || options.seed == "big") && _db.IsNew()) {
    const auto now = ServerTime::Now();
    const auto first = DemoSeed(_db.Sql(), _users, _sites, _vehicleStore, _activities, _messageStore)
                           .Load(options.demoPassword, now);
    if (options.seed == "big") {
      const BigSeed::Counts counts{static_cast<int>(options.bigPast), static_cast<int>(options.bigToday),
                                   static_cast<int>(options.bigMessages)};
      BigSeed(_db.Sql(), _activityStore, _activities, _messageStore).Load(first, now, counts);
    }
  }
  if (options.Tls()) {
    _http = std::make_unique<httplib::SSLServer>(options.tlsCert.c_str(), options.tlsKey.c_str());
  } else {
    _http = std::make_unique<httplib::Server>();
  }
}

int DevServer::Bind(std::string& error) {
  if (!_http->is_valid()) {
    error = "cannot serve HTTPS with the given certificate and key";
    return -1;
  }
  // Before binding: the option is set on the listening socket, which the
  // accepted ones inherit. Without it every answer on a kept-alive
  // connection waits 40 ms for the client's delayed acknowledgement.
  _http->set_tcp_nodelay(true);
  int port = _options.port;
  if (port == 0) {
    port = _http->bind_to_any_port(_options.host);
  } else if (!_http->bind_to_port(_options.host, port)) {
    port = -1;
  }
  if (port < 0) {
    error = fmt::format("cannot listen on {}:{}", _options.host, _options.port);
    return -1;
  }
  _root = fmt::format("{}://{}:{}/", _options.Tls() ? "https" : "http", HostForUrl(_options.host), port);
  Configure();
  return port;
}

void DevServer::Configure() {
  auto& http = *_http;
  http.set_payload_max_length(RouteTable::kMaxBody);
  http.set_read_timeout(kReadTimeoutSeconds, 0);
  http.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  http.set_post_routing_handler(
      [this](const httplib::Request& req, httplib::Response& res) { BeforeSending(req, res); });
  http.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty() || res.has_header(RouteTable::kVerbatimHeader)) {
      return httplib::Server::HandlerResponse::Unhandled;
    }
    RouteTable::Send(res, Reply::Error(res.status, Reason(res.status)));
    return httplib::Server::HandlerResponse::Handled;
  }));
  http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    RouteTable::Send(res, Reply::Error(500, Reason(500)));
  });

  _routes = std::make_unique<RouteTable>(http, _db.Mutex(), _options.faults ? &_faults : nullptr);
  _gate = std::make_unique<RequestGate>(*_routes);
  http.set_pre_routing_handler(
      [this](const httplib::Request& req, httplib::Response& res) { return _gate->Check(req, res); });
  _api = std::make_unique<ApiRoutes>(_sessions, _vehicles, _activities, _messages, _application, _keys, _root,
                                     _options.entityTags);
  _api->Register(*_routes);
  _public = std::make_unique<PublicRoutes>(_files, _application);
  _public->Register(*_routes);
  if (_options.faults) {
    _faultRoutes = std::make_unique<FaultRoutes>(_faults, _sessions, _keys, _db.Mutex());
    _faultRoutes->Register(*_routes);
    _routes->Control("GET", "/_traffic", [this](const httplib::Request&) { return Reply::Ok(200, {}, _traffic.Totals()); });
    _routes->Control("DELETE", "/_traffic", [this](const httplib::Request&) {
      _traffic.Reset();
      return Reply::Ok(200, {});
    });
  }
}

void DevServer::BeforeSending(const httplib::Request& req, httplib::Response& res) {
  _compression.Apply(req, res);
  // A 304 has no body; the library's "Content-Length: 0" would announce an
  // empty list.
  if (res.status == 304) res.headers.erase("Content-Length");
  // The request line is written once the final status is known and before
  // the status line goes out, so whoever reads the log after an answer
  // always finds that answer's line in it (the logger runs only after the
  // answer has been sent). Method, path and status only: bodies and headers
  // carry passwords and tokens.
  fmt::print(stderr, "{} {} {}\n", req.method, req.path, res.status);
  std::fflush(stderr);
  if (!TrafficMeter::Counts(req)) return;
  const std::size_t head = TrafficMeter::ReplyHeadBytes(res);
  _traffic.Count(req, res, head);
  if (_throttle) _throttle->Pace(res, head, req.method != "HEAD");
}

bool DevServer::Run() { return _http->listen_after_bind(); }

void DevServer::Stop() { _http->stop(); }

}  // namespace VelmoraDev
