#pragma once

#include "scene/Label.h"
#include "scene/Node.h"

namespace Velmora {

// The header bar of a screen: the clock (every frame), the driver and the
// vehicle (when shown and on UpdateInfo).
class HeaderUI : public Scene::Node {
 public:
  HeaderUI();

  void UpdateInfo();

  Scene::Label* TimeLabel = nullptr;
  Scene::Label* DriverLabel = nullptr;
  Scene::Label* VehicleLabel = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update(double dt) override;
};

}  // namespace Velmora
