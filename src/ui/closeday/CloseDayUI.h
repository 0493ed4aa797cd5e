#pragma once

#include "ui/shell/FormSection.h"
#include "ui/shell/UnavailableScreen.h"

namespace Velmora {

// The close-day screen. Not offered by this version yet.
class CloseDayUI : public UnavailableScreen<FormSection> {
 public:
  CloseDayUI() : UnavailableScreen("CERRAR DIA") {}
};

}  // namespace Velmora
