#include <gtest/gtest.h>

#include "automation/FrameStats.h"

namespace Velmora::App {
namespace {

TEST(FrameStats, CountsCostsGapsAndRenders) {
  FrameStats stats;
  EXPECT_EQ(stats.Summarise().frames, 0u);
  EXPECT_EQ(stats.Summarise().medianMs, 0);
  stats.Reset(10.0);
  // 100 frames 16 ms apart costing 1 ms, one of them 30 ms late and costing 12.
  double start = 10.016;
  for (int i = 0; i < 100; ++i) {
    const bool slow = i == 40;
    if (slow) start += 0.030;
    stats.Frame(start, slow ? 12.0 : 1.0);
    start += 0.016;
  }
  stats.Render(2.0);
  stats.Render(6.0);
  stats.Render(3.0);
  const auto s = stats.Summarise();
  EXPECT_EQ(s.frames, 100u);
  EXPECT_NEAR(s.medianMs, 1.05, 1e-9);  // the middle of its 0.1 ms bucket
  EXPECT_NEAR(s.p99Ms, 1.05, 1e-9);
  EXPECT_EQ(s.worstMs, 12.0);
  EXPECT_NEAR(s.worstAtSeconds, 0.016 + 40 * 0.016 + 0.030, 1e-9);
  EXPECT_NEAR(s.longestGapMs, 46.0, 1e-6);
  EXPECT_EQ(s.renders, 3u);
  EXPECT_NEAR(s.renderMedianMs, 3.05, 1e-9);
  EXPECT_EQ(s.renderWorstMs, 6.0);
  EXPECT_EQ(s.renderTotalMs, 11.0);
}

TEST(FrameStats, ThePercentileSeesTheSlowTailAndAResetForgetsEverything) {
  FrameStats stats;
  stats.Reset(0);
  for (int i = 0; i < 1000; ++i) stats.Frame(i * 0.016, i < 985 ? 0.5 : 9.0);
  stats.Frame(16.1, 5000);  // beyond the buckets: still the worst
  auto s = stats.Summarise();
  EXPECT_NEAR(s.medianMs, 0.55, 1e-9);
  EXPECT_NEAR(s.p99Ms, 9.05, 1e-9);
  EXPECT_EQ(s.worstMs, 5000);
  stats.Reset(20.0);
  stats.Frame(20.02, 1.0);
  s = stats.Summarise();
  EXPECT_EQ(s.frames, 1u);
  EXPECT_EQ(s.worstMs, 1.0);
  EXPECT_NEAR(s.worstAtSeconds, 0.02, 1e-9);
  EXPECT_NEAR(s.longestGapMs, 20.0, 1e-6);  // counted from the reset
}

}  // namespace
}  // namespace Velmora::App
