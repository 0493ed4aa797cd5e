#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <httplib.h>

namespace VelmoraDev {

// Compresses the server's JSON replies with gzip, just before they go out,
// for requests that accept it. Only bodies of our own JSON type are touched,
// which the HTTP library's own compression (of "application/json" exactly
// and text types, brotli first) leaves alone; programmed fault replies and
// the recovery page go through RouteTable::SendAsIs, downloads are pictures
// and packages: all of them go as they are.
class ReplyCompression {
 public:
  // Smaller bodies gain nothing worth a decoder's work.
  static constexpr std::size_t kMinBytes = 1024;

  explicit ReplyCompression(bool enabled) : _enabled(enabled) {}

  void Apply(const httplib::Request& req, httplib::Response& res) const;

  // The gzip form of `data`; nothing when zlib fails.
  static std::optional<std::string> Gzip(std::string_view data);

 private:
  bool _enabled;
};

}  // namespace VelmoraDev
