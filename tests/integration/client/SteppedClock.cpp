/*
 * Adds the same stepped offset to both readings, so they move ahead together.
 */
#include "SteppedClock.h"

namespace Velmora::ClientTests {

DateTime SteppedClock::Now() const { return _system.Now().AddSeconds(_offsetSeconds); }

double SteppedClock::RunningTime() const { return _system.RunningTime() + _offsetSeconds; }

}  // namespace Velmora::ClientTests
