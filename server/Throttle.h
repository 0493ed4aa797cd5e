#pragma once

#include <cstddef>

#include <httplib.h>

namespace VelmoraDev {

// Paces replies to a given bit rate, as a slow mobile link would carry
// them: the status line and headers go out once their time has passed, the
// body a kilobyte at a time, each when the link would have carried it.
class Throttle {
 public:
  explicit Throttle(long kbps) : _bytesPerSecond(static_cast<double>(kbps) * 1000.0 / 8.0) {}

  // Waits for the head's time now (the library writes it next) and makes
  // the body wait for its own as it is written.
  void Pace(httplib::Response& res, std::size_t headBytes, bool withBody) const;

 private:
  static constexpr std::size_t kPiece = 1024;
  double _bytesPerSecond;
};

}  // namespace VelmoraDev
