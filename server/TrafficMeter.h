#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include <httplib.h>

#include "Reply.h"

namespace VelmoraDev {

// Counts the bytes of HTTP the app's link carries: request and status
// lines, headers and bodies (not TCP or TLS), each reply as it is about to
// go out. The test endpoints (paths starting "/_") are not counted.
class TrafficMeter {
 public:
  // Kept one by one up to this many since the last reset; the totals go on.
  static constexpr std::size_t kMaxExchanges = 10000;

  static bool Counts(const httplib::Request& req) { return req.path.rfind("/_", 0) != 0; }
  // The request as it came: its line, headers and body (as long as its
  // Content-Length says).
  static std::size_t RequestBytes(const httplib::Request& req);
  // The status line and headers of the reply, as the HTTP library writes
  // them once every header is set.
  static std::size_t ReplyHeadBytes(const httplib::Response& res);
  static std::size_t ReplyBodyBytes(const httplib::Request& req, const httplib::Response& res);

  void Count(const httplib::Request& req, const httplib::Response& res, std::size_t replyHeadBytes);
  // {"requests", "requestBytes", "replyBytes", "exchanges": [{"method",
  // "path", "status", "requestBytes", "replyBytes"}]}
  Json Totals() const;
  void Reset();

 private:
  struct Exchange {
    std::string method;
    std::string path;
    int status;
    std::size_t requestBytes;
    std::size_t replyBytes;
  };

  mutable std::mutex _mutex;
  std::size_t _requests = 0;
  std::size_t _requestBytes = 0;
  std::size_t _replyBytes = 0;
  std::vector<Exchange> _exchanges;
};

}  // namespace VelmoraDev
