#pragma once

#include <string>

#include "scene/Label.h"
#include "scene/Node.h"

namespace Velmora {

namespace Models {
struct User;
}

// The header bar of a screen: the clock (every frame), the driver and the
// vehicle (when shown and on UpdateInfo).
class HeaderUI : public Scene::Node {
 public:
  HeaderUI();

  void UpdateInfo();
  // How the app names the connected driver: name and surname, empty without
  // a driver.
  static std::string DriverName(const Models::User* user);

  Scene::Label* TimeLabel = nullptr;
  Scene::Label* DriverLabel = nullptr;
  Scene::Label* VehicleLabel = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update(double dt) override;
};

}  // namespace Velmora
