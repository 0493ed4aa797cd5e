/*
 * Maps a tween's progress to its eased progress. Results can leave the range 0 to 1: at t = 0.5
 * OutBack gives about 1.088 and InBack about -0.088.
 */
#include "scene/Ease.h"

namespace Velmora::Scene {
namespace {

constexpr double kOvershoot = 1.70158;
constexpr double kCubic = kOvershoot + 1;

}  // namespace

double Evaluate(Ease ease, double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutBack: {
      const double u = t - 1;
      return 1 + kCubic * u * u * u + kOvershoot * u * u;
    }
    case Ease::InBack: return kCubic * t * t * t - kOvershoot * t * t;
  }
  return t;
}

}  // namespace Velmora::Scene
