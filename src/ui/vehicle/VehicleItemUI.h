#pragma once

#include <memory>

#include "model/Vehicle.h"
#include "scene/Image.h"
#include "scene/Label.h"
#include "scene/Toggle.h"

namespace Velmora {

// A row of the vehicle change list: the plate and the description of a free
// vehicle, and the switch that chooses it (the whole row is its touch area;
// the list's toggle group keeps one row on at a time).
class VehicleItemUI : public Scene::Image {
 public:
  VehicleItemUI();

  // Shows the vehicle with its switch off and the row shown; nothing for
  // none.
  void Config(std::shared_ptr<Models::Vehicle> v);
  bool IsChosen() const { return VehicleToggle->IsOn(); }

  Scene::Label* VehiclePlate = nullptr;
  Scene::Label* VehicleDescription = nullptr;
  Scene::Toggle* VehicleToggle = nullptr;
  std::shared_ptr<Models::Vehicle> currentVehicle;

 private:
  void ShowChosen(bool on);
};

}  // namespace Velmora
