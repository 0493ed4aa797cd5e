/*
 * Counts frame and render costs in fixed-size histograms, so memory does not grow with the number
 * of frames. Frame and Render feed the counts and running maxima; Summarise derives the medians
 * and the 99th percentile from the histograms on demand. Reset starts a new period.
 */
#include "automation/FrameStats.h"

#include <algorithm>
#include <cmath>

namespace Velmora::App {

void FrameStats::Add(Histogram& histogram, double costMs) {
  const double bucket = std::floor(std::max(0.0, costMs) / kBucketMs);
  // Clamped before the cast, so a huge cost lands in the last bucket and does not overflow the
  // index.
  ++histogram[static_cast<std::size_t>(std::min(bucket, static_cast<double>(kBuckets - 1)))];
}

// Five costs at fraction 0.5 give rank 3, the third smallest. The result is the middle of that
// cost's bucket, capped so that it does not exceed the worst cost.
double FrameStats::Quantile(const Histogram& histogram, std::uint64_t count, double fraction, double worst) {
  if (count == 0) return 0;
  // The smallest cost with at least `fraction` of the counted ones at or below it.
  const auto rank = static_cast<std::uint64_t>(std::ceil(fraction * static_cast<double>(count)));
  std::uint64_t seen = 0;
  for (std::size_t i = 0; i < histogram.size(); ++i) {
    seen += histogram[i];
    if (seen >= std::max<std::uint64_t>(rank, 1)) return std::min(worst, (static_cast<double>(i) + 0.5) * kBucketMs);
  }
  return worst;
}

void FrameStats::Frame(double startSeconds, double costMs) {
  Add(_frameCosts, costMs);
  ++_summary.frames;
  if (costMs > _summary.worstMs) {
    _summary.worstMs = costMs;
    _summary.worstAtSeconds = startSeconds - _startSeconds;
  }
  // A negative last start means there is no earlier moment to measure from.
  if (_lastStartSeconds >= 0) {
    _summary.longestGapMs = std::max(_summary.longestGapMs, (startSeconds - _lastStartSeconds) * 1000.0);
  }
  _lastStartSeconds = startSeconds;
}

void FrameStats::Render(double costMs) {
  Add(_renderCosts, costMs);
  ++_summary.renders;
  _summary.renderWorstMs = std::max(_summary.renderWorstMs, costMs);
  _summary.renderTotalMs += costMs;
}

void FrameStats::Reset(double nowSeconds) {
  _frameCosts.fill(0);
  _renderCosts.fill(0);
  _summary = {};
  _startSeconds = nowSeconds;
  // The gap to the next frame counts from here.
  _lastStartSeconds = nowSeconds;
}

FrameStats::Summary FrameStats::Summarise() const {
  Summary summary = _summary;
  summary.medianMs = Quantile(_frameCosts, summary.frames, 0.5, summary.worstMs);
  summary.p99Ms = Quantile(_frameCosts, summary.frames, 0.99, summary.worstMs);
  summary.renderMedianMs = Quantile(_renderCosts, summary.renders, 0.5, summary.renderWorstMs);
  return summary;
}

}  // namespace Velmora::App
