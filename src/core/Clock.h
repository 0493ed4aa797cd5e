#pragma once

#include "core/DateTime.h"

namespace Velmora {

// Where the app reads the time: the local wall clock and a monotonic running
// time in seconds since the app started. Tests replace it with a manual one.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() const = 0;
  virtual double RunningTime() const = 0;
};

// The device's own clock.
class SystemClock final : public Clock {
 public:
  SystemClock();
  DateTime Now() const override;
  double RunningTime() const override;

  // The clock records use for their date defaults when no other is given.
  static const Clock& Default();

 private:
  double _startSeconds;
};

}  // namespace Velmora
