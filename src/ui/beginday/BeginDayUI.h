#pragma once

#include "ui/shell/FormSection.h"
#include "ui/shell/UnavailableScreen.h"

namespace Velmora {

// The begin-day form. Not offered by this version yet.
class BeginDayUI : public UnavailableScreen<FormSection> {
 public:
  BeginDayUI() : UnavailableScreen("INICIAR DIA") {}
};

}  // namespace Velmora
