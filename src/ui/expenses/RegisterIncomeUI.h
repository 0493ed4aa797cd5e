#pragma once

#include "ui/shell/FormSection.h"
#include "ui/shell/UnavailableScreen.h"

namespace Velmora {

// The income form. Not offered by this version yet.
class RegisterIncomeUI : public UnavailableScreen<FormSection> {
 public:
  RegisterIncomeUI() : UnavailableScreen("OTROS COBROS") {}
};

}  // namespace Velmora
