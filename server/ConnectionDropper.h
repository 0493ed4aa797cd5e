#pragma once

#include <string>

namespace VelmoraDev {

// Closes one accepted connection of this process without a byte more, as a
// network that fails after the server did the work: the HTTP layer hands
// handlers the peer's address, not the socket, so the socket is found by it.
class ConnectionDropper {
 public:
  // Shuts down the connection whose peer is `address`:`port` (numeric, as
  // the HTTP layer gives them); false when there is none.
  static bool Drop(const std::string& address, int port);
};

}  // namespace VelmoraDev
