#pragma once

#include "scene/Image.h"

namespace Velmora {

// An image that spins about its own z axis, 45 degrees a second.
class Rotate : public Scene::Image {
 public:
  void SetRotate(bool rot) { _rotate = rot; }
  bool Rotating() const { return _rotate; }

 protected:
  void Update(double dt) override;

 private:
  bool _rotate = true;
};

}  // namespace Velmora
