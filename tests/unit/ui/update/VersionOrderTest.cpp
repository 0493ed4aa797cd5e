#include <gtest/gtest.h>

#include "ui/update/VersionOrder.h"

namespace Velmora::Testing {
namespace {

TEST(VersionOrder, DottedNumbersComparePartByPartAsNumbers) {
  struct Case {
    const char* a;
    const char* b;
    int order;  // the sign of CompareVersionNames(a, b)
  } cases[] = {
      {"1.9.0", "1.10.0", -1},
      {"1.10.0", "1.9.0", 1},
      {"2.0", "10.0", -1},
      {"1.2.3", "1.2.3", 0},
      {"1.9", "1.9.0", 0},   // a missing part counts as 0
      {"1.9.0.0", "1.9", 0},
      {"1.9", "1.9.1", -1},
      {"1.09", "1.9", 0},    // numbers, not texts
      {"0.0.0", "0", 0},
      {"1.2.99999999999999999999", "1.2.100000000000000000000", -1},  // no part is too long
      // A part that is not a number: the pair compares as texts.
      {"1.9-beta", "1.10", 1},
      {"1.10", "1.9-beta", -1},
      {"1.9-beta", "1.9-beta", 0},
      {"", "1.0", -1},
      {"1..2", "1.10.2", -1},
      {"v2", "1.0", 1},
      {"1.0 ", "1.0", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    const int order = CompareVersionNames(c.a, c.b);
    EXPECT_EQ((order > 0) - (order < 0), c.order);
  }
}

}  // namespace
}  // namespace Velmora::Testing
