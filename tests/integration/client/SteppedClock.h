#pragma once

#include "core/Clock.h"

namespace Velmora::ClientTests {

// The system clock, moved ahead on request: a test can let an hour pass for
// the client without waiting for it.
class SteppedClock final : public Clock {
 public:
  DateTime Now() const override;
  double RunningTime() const override;

  void Step(double seconds) { _offsetSeconds += seconds; }

 private:
  SystemClock _system;
  double _offsetSeconds = 0;
};

}  // namespace Velmora::ClientTests
