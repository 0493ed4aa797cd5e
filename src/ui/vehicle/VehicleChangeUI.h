#pragma once

#include "ui/shell/Section.h"
#include "ui/shell/UnavailableScreen.h"

namespace Velmora {

// The vehicle change screen. Not offered by this version yet.
class VehicleChangeUI : public UnavailableScreen<Section> {
 public:
  VehicleChangeUI() : UnavailableScreen("Cambiar vehículo") {}
};

}  // namespace Velmora
