/*
 * Reads wall time from system_clock for Now and elapsed time from steady_clock for RunningTime, so
 * changing the device's time does not disturb the latter.
 */
#include "core/Clock.h"

#include <chrono>
#include <ctime>

namespace Velmora {
namespace {

double MonotonicSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SystemClock::SystemClock() : _startSeconds(MonotonicSeconds()) {}

DateTime SystemClock::Now() const {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t seconds = system_clock::to_time_t(now);
  // Taken from the same reading as the seconds, so both parts belong to one instant.
  int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm_sec can be 60 in a leap second, hence the cap.
  return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             local.tm_sec > 59 ? 59 : local.tm_sec, ms < 0 ? 0 : ms);
}

double SystemClock::RunningTime() const { return MonotonicSeconds() - _startSeconds; }

const Clock& SystemClock::Default() {
  static const SystemClock clock;
  return clock;
}

}  // namespace Velmora
