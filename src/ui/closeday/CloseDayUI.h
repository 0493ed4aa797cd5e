#pragma once

#include "ui/FormSection.h"
#include "ui/UnavailableScreen.h"

namespace Velmora {

// The close-day screen. Not offered by this version yet.
class CloseDayUI : public UnavailableScreen<FormSection> {
 public:
  CloseDayUI() : UnavailableScreen("CERRAR DIA") {}
};

}  // namespace Velmora
