#pragma once

#include "ui/FormSection.h"
#include "ui/UnavailableScreen.h"

namespace Velmora {

// The begin-day form. Not offered by this version yet.
class BeginDayUI : public UnavailableScreen<FormSection> {
 public:
  BeginDayUI() : UnavailableScreen("INICIAR DIA") {}
};

}  // namespace Velmora
