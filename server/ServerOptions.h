#pragma once

#include <optional>
#include <string>

namespace VelmoraDev {

// Everything the command line can set.
struct ServerOptions {
  std::string host = "127.0.0.1";  // loopback unless told otherwise
  int port = 8080;                 // 0: any free port
  std::string dataDir;             // empty: everything in memory
  bool memory = false;
  std::string seed;                // "", "demo" or "big"
  // What the big seed adds for the first driver.
  long bigPast = 10000;            // activities of past days
  long bigToday = 1000;            // activities of today's open day
  long bigMessages = 5000;
  std::string demoPassword = "velmora-demo";
  long accessTtl = 3600;
  long refreshTtl = 7L * 24 * 3600;
  std::string appVersion;          // the app's own version text unless given
  std::optional<std::string> maintenance;
  bool faults = false;
  bool compression = true;         // gzip for JSON replies the client accepts so
  bool entityTags = true;          // ETag and If-None-Match on the data lists
  long throttleKbps = 0;           // 0: replies as fast as the link goes
  std::string tlsCert;
  std::string tlsKey;
  bool help = false;

  bool Tls() const { return !tlsCert.empty(); }
  bool InMemory() const { return dataDir.empty(); }
};

}  // namespace VelmoraDev
