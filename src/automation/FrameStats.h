#pragma once

#include <array>
#include <cstdint>

namespace Velmora::App {

// What the frames of the running app cost: how many, the median, 99th
// percentile and worst cost of a frame (the scene's tick, the mirror's sync
// and the automation), when the worst one was, the longest gap between the
// starts of two frames (a stall anywhere on the UI thread shows there), and
// the window's render passes. Costs go into 0.1 ms buckets, so that the
// figures of a long run take no more memory than those of a short one.
class FrameStats {
 public:
  struct Summary {
    std::uint64_t frames = 0;
    double medianMs = 0;
    double p99Ms = 0;
    double worstMs = 0;
    double worstAtSeconds = 0;  // since the start (or the last reset)
    double longestGapMs = 0;
    std::uint64_t renders = 0;
    double renderMedianMs = 0;
    double renderWorstMs = 0;
    double renderTotalMs = 0;
  };

  // A frame that began `startSeconds` into the run and cost `costMs`.
  void Frame(double startSeconds, double costMs);
  // One render pass of the window.
  void Render(double costMs);
  // Starts counting anew from `nowSeconds`.
  void Reset(double nowSeconds);

  Summary Summarise() const;

 private:
  static constexpr double kBucketMs = 0.1;
  static constexpr std::size_t kBuckets = 20000;  // up to 2 s; longer ones land in the last
  using Histogram = std::array<std::uint32_t, kBuckets>;

  static void Add(Histogram& histogram, double costMs);
  // The cost below which `fraction` of the counted ones lie (bucket middle).
  static double Quantile(const Histogram& histogram, std::uint64_t count, double fraction, double worst);

  Histogram _frameCosts{};
  Histogram _renderCosts{};
  Summary _summary;
  double _startSeconds = 0;
  double _lastStartSeconds = -1;
};

}  // namespace Velmora::App
