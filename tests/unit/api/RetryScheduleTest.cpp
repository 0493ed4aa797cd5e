/*
 * Checks the delay table: from 30 seconds it doubles to 120, then jumps to 300 and stays there; -1
 * counts as 0.
 */
#include <gtest/gtest.h>

#include "api/RetrySchedule.h"

namespace Velmora::Testing {
namespace {

TEST(RetrySchedule, WaitsLongerAfterEachFailedTryUpToFiveMinutes) {
  const struct {
    int failedTries;
    double seconds;
  } cases[] = {{-1, 30}, {0, 30}, {1, 60}, {2, 120}, {3, 300}, {4, 300}, {1000, 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failedTries);
    EXPECT_EQ(RetryDelaySeconds(c.failedTries), c.seconds);
  }
}

}  // namespace
}  // namespace Velmora::Testing
