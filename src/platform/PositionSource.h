#pragma once

#include <optional>

#include "core/DateTime.h"

namespace Velmora::Platform {

// Where the device was, as its positioning said at `time` (the device's
// local time of the fix, which may be older than when it was read).
struct PositionFix {
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, east positive
  // Radius of the horizontal uncertainty in metres; none when not given.
  std::optional<double> accuracy;
  DateTime time;
};

// The device's positioning. It is asked when a fix may soon be needed (a
// photo is about to be taken) and read later: a fix comes later, or within
// the request where the device has one at hand.
class PositionSource {
 public:
  virtual ~PositionSource() = default;
  // Starts looking for the device's position, unless it already does.
  virtual void RequestFix() = 0;
  // While a request may still bring a fix (false once it gave one, failed
  // or gave up, and where the device has no positioning at all).
  virtual bool IsLooking() const = 0;
  // The latest fix this run has had, however old.
  virtual std::optional<PositionFix> LatestFix() const = 0;
};

}  // namespace Velmora::Platform
