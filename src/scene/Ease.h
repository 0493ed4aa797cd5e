#pragma once

namespace Velmora::Scene {

// The eases of the tweens. The back eases are the standard ones with the
// overshoot 1.70158: out-back passes the target and settles back, in-back
// first moves away from it.
enum class Ease { Linear, OutBack, InBack };

// The eased progress for t in [0, 1]; t is clamped, and 0 and 1 map exactly
// to 0 and 1.
double Evaluate(Ease ease, double t);

}  // namespace Velmora::Scene
