/*
 * Works out how many bytes a request and its reply take as HTTP text and keeps running totals plus
 * a bounded list of exchanges. The size functions are static and touch no shared state; Count
 * combines them with the head size its caller passes in, and Totals and Reset work on the same
 * counters under one mutex.
 */
#include "TrafficMeter.h"

#include <charconv>

#include "RouteTable.h"

namespace VelmoraDev {

namespace {

// The reason phrases the HTTP library writes for the statuses this server
// answers (a programmed fault may answer any).
std::string_view Phrase(int status) {
  // Only the length of the phrase matters to the count, so the wording has to match what the
  // library writes; an unlisted status is counted with the phrase of 500.
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 414: return "Request-URI Too Long";
    case 416: return "Range Not Satisfiable";
    case 422: return "Unprocessable Content";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "Internal Server Error";
  }
}

// A lone "Host: a" gives 4 + 2 + 1 + 2 = 9 bytes, and the empty line makes it 11.
std::size_t HeaderLines(const httplib::Headers& headers) {
  std::size_t bytes = 0;
  for (const auto& [name, value] : headers) {
    if (!RouteTable::AddedByTheServer(name)) bytes += name.size() + 2 + value.size() + 2;  // "name: value\r\n"
  }
  return bytes + 2;  // the empty line
}

}  // namespace

std::size_t TrafficMeter::RequestBytes(const httplib::Request& req) {
  std::size_t body = 0;
  const std::string length = req.get_header_value("Content-Length");
  // RouteTable reads a body into its own copy of the request, so the declared length comes first
  // here; when it is absent or not a number, the size of req.body stands in.
  if (std::from_chars(length.data(), length.data() + length.size(), body).ec != std::errc()) body = req.body.size();
  // "GET /target HTTP/1.1\r\n"
  return req.method.size() + 1 + req.target.size() + 1 + req.version.size() + 2 + HeaderLines(req.headers) + body;
}

// The 9 is "HTTP/1.1 " with its space, so a 200 status line comes to 9 + 3 + 1 + 2 + 2 = 17 bytes.
std::size_t TrafficMeter::ReplyHeadBytes(const httplib::Response& res) {
  // "HTTP/1.1 200 OK\r\n"
  return 9 + std::to_string(res.status).size() + 1 + Phrase(res.status).size() + 2 + HeaderLines(res.headers);
}

std::size_t TrafficMeter::ReplyBodyBytes(const httplib::Request& req, const httplib::Response& res) {
  if (req.method == "HEAD") return 0;
  // Throttle may have moved the body into a provider and recorded its size, so both forms give the
  // same count.
  return res.body.empty() && res.content_provider_ ? res.content_length_ : res.body.size();
}

void TrafficMeter::Count(const httplib::Request& req, const httplib::Response& res, std::size_t replyHeadBytes) {
  // The fields are filled by position and must follow the order in Exchange. The sizes are
  // computed before the lock is taken, which keeps it short.
  const Exchange exchange{req.method, req.path, res.status, RequestBytes(req),
                          replyHeadBytes + ReplyBodyBytes(req, res)};
  std::scoped_lock lock(_mutex);
  ++_requests;
  _requestBytes += exchange.requestBytes;
  _replyBytes += exchange.replyBytes;
  // Once the list is full it keeps the earliest exchanges, and later ones show up only in the
  // totals.
  if (_exchanges.size() < kMaxExchanges) _exchanges.push_back(exchange);
}

Json TrafficMeter::Totals() const {
  // Held for the whole copy, so the totals and the list describe the same moment.
  std::scoped_lock lock(_mutex);
  Json exchanges = Json::array();
  for (const Exchange& e : _exchanges) {
    exchanges.push_back({{"method", e.method},
                         {"path", e.path},
                         {"status", e.status},
                         {"requestBytes", e.requestBytes},
                         {"replyBytes", e.replyBytes}});
  }
  return {{"requests", _requests},
          {"requestBytes", _requestBytes},
          {"replyBytes", _replyBytes},
          {"exchanges", std::move(exchanges)}};
}

void TrafficMeter::Reset() {
  std::scoped_lock lock(_mutex);
  _requests = _requestBytes = _replyBytes = 0;
  _exchanges.clear();
}

}  // namespace VelmoraDev
