#pragma once

#include "ui/Section.h"
#include "ui/UnavailableScreen.h"

namespace Velmora {

// The home screen.
class DashboardUI : public UnavailableScreen<Section> {
 public:
  DashboardUI() : UnavailableScreen("INICIO") {}
};

}  // namespace Velmora
