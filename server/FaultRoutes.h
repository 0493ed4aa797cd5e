#pragma once

#include <mutex>

#include "FaultInjector.h"
#include "IdempotencyStore.h"
#include "RouteTable.h"
#include "SessionService.h"

namespace VelmoraDev {

// The fault endpoints (only with --faults): POST /_faults programs a fault,
// DELETE /_faults clears them, POST /_faults/expire-tokens expires every
// access token (and, with {"refresh": true}, every refresh token),
// POST /_faults/expire-keys ends every kept Idempotency-Key.
class FaultRoutes {
 public:
  FaultRoutes(FaultInjector& faults, SessionService& sessions, IdempotencyStore& keys, std::mutex& data)
      : _faults(faults), _sessions(sessions), _keys(keys), _data(data) {}

  void Register(RouteTable& routes);

 private:
  FaultInjector& _faults;
  SessionService& _sessions;
  IdempotencyStore& _keys;
  std::mutex& _data;
};

}  // namespace VelmoraDev
