/*
 * Turns the image by elapsed time, wrapping at 360 degrees.
 */
#include "ui/shell/Rotate.h"

#include <cmath>

namespace Velmora {

void Rotate::Update(double dt) {
  if (!_rotate) return;
  SetRotationZ(static_cast<float>(std::fmod(RotationZ() + 45.0 * dt, 360.0)));
}

}  // namespace Velmora
