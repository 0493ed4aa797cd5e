#pragma once

#include <mutex>

#include "FaultInjector.h"
#include "RouteTable.h"
#include "SessionService.h"

namespace VelmoraDev {

// The fault endpoints (only with --faults): POST /_faults programs a fault,
// DELETE /_faults clears them, POST /_faults/expire-tokens expires every
// access token (and, with {"refresh": true}, every refresh token).
class FaultRoutes {
 public:
  FaultRoutes(FaultInjector& faults, SessionService& sessions, std::mutex& data)
      : _faults(faults), _sessions(sessions), _data(data) {}

  void Register(RouteTable& routes);

 private:
  FaultInjector& _faults;
  SessionService& _sessions;
  std::mutex& _data;
};

}  // namespace VelmoraDev
