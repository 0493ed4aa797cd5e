#pragma once

#include "core/Clock.h"

namespace Velmora::Fakes {

// A clock that moves only when a test moves it.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(DateTime now = DateTime::FromParts(2024, 3, 12, 9, 0, 0)) : _now(now) {}

  DateTime Now() const override { return _now; }
  double RunningTime() const override { return _running; }

  void SetNow(DateTime now) { _now = now; }
  // Moves the wall clock and the running time together.
  void Advance(double seconds) {
    _now = _now.AddSeconds(seconds);
    _running += seconds;
  }

 private:
  DateTime _now;
  double _running = 0;
};

}  // namespace Velmora::Fakes
