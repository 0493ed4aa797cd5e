/*
 * Lengthens the wait between tries: 30, 60, 120, then 300 seconds.
 */
#include "api/RetrySchedule.h"

namespace Velmora {

double RetryDelaySeconds(int failedTries) {
  if (failedTries <= 0) return 30;
  if (failedTries == 1) return 60;
  if (failedTries == 2) return 120;
  return 300;
}

}  // namespace Velmora
