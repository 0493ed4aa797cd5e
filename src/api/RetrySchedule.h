#pragma once

namespace Velmora {

// How long to wait before trying the server again after `failedTries`
// tries in a row have failed (0: the first failure): 30 s, 1 min, 2 min,
// then every 5 min. Coverage that comes back is found soon, and a phone
// left in a dead zone does not wake the radio every few seconds.
double RetryDelaySeconds(int failedTries);

}  // namespace Velmora
